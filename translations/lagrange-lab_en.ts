<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Chart</name>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save Picture…</translation>
    </message>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>Исходный масштаб</source>
        <translation>Original Scale</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Правая кнопка с перетаскиванием сдвигает график</source>
        <translation>A drag with the right button scrolls the chart</translation>
    </message>
    <message>
        <source>Рисунок PNG</source>
        <translation>PNG picture</translation>
    </message>
    <message>
        <source>Рисунок PNG, вдвое крупнее</source>
        <translation>PNG picture, twice the size</translation>
    </message>
    <message>
        <source>Рисунок SVG</source>
        <translation>SVG picture</translation>
    </message>
    <message>
        <source>Рисунок PDF</source>
        <translation>PDF picture</translation>
    </message>
    <message>
        <source>Масштаб по F</source>
        <translation>Fit to F</translation>
    </message>
    <message>
        <source>Границы осей…</source>
        <translation>Axis Limits…</translation>
    </message>
    <message>
        <source>Границы осей</source>
        <translation>Axis Limits</translation>
    </message>
    <message>
        <source>x от</source>
        <translation>x from</translation>
    </message>
    <message>
        <source>x до</source>
        <translation>x to</translation>
    </message>
    <message>
        <source>y от</source>
        <translation>y from</translation>
    </message>
    <message>
        <source>y до</source>
        <translation>y to</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Введите число в поле «%1».</source>
        <translation>Enter a number in “%1”.</translation>
    </message>
    <message>
        <source>«%1»: это не число.</source>
        <translation>“%1” is not a number.</translation>
    </message>
    <message>
        <source>«%1»: число должно быть конечным.</source>
        <translation>“%1” must be a finite number.</translation>
    </message>
    <message>
        <source>«%1»: на логарифмической оси нужно положительное число.</source>
        <translation>“%1” must be positive on a logarithmic axis.</translation>
    </message>
    <message>
        <source>«%1» должно быть меньше, чем «%2».</source>
        <translation>“%1” must be less than “%2”.</translation>
    </message>
</context>
<context>
    <name>Curves</name>
    <message>
        <source>интерполяц. мн-н 1</source>
        <translation>interp. poly 1</translation>
    </message>
    <message>
        <source>Интерполяц. мн-н 2</source>
        <translation>Interp. poly 2</translation>
    </message>
    <message>
        <source>барицентрич. форма</source>
        <translation>barycentric form</translation>
    </message>
    <message>
        <source>погрешность метода</source>
        <translation>method error</translation>
    </message>
    <message>
        <source>|F* − P*|: погрешность самой интерполяции.
F* — точное значение F(x), P* — точный многочлен Лагранжа
по точным узлам и точным значениям F в них.</source>
        <translation>|F* − P*|: the error of the interpolation itself.
F* is the exact value of F(x), P* the exact Lagrange polynomial
on the exact nodes and the exact values of F at them.</translation>
    </message>
    <message>
        <source>погрешность округления данных</source>
        <translation>data rounding error</translation>
    </message>
    <message>
        <source>|P − P*|: округление узлов и значений F в них, усиленное интерполяцией.
P — точный многочлен Лагранжа по узлам и значениям F,
какими их вычисляет программа.</source>
        <translation>|P − P*|: the rounding of the nodes and of F&apos;s values at them, amplified by interpolation.
P is the exact Lagrange polynomial on the nodes and values of F
as the program computes them.</translation>
    </message>
    <message>
        <source>погрешность округления, мн-н 1</source>
        <translation>rounding error, poly 1</translation>
    </message>
    <message>
        <source>|L1 − P|: округление при вычислении мн-на 1.
L1 — значение мн-на 1, как его вычисляет программа.</source>
        <translation>|L1 − P|: the rounding in computing poly 1.
L1 is the value of poly 1 as the program computes it.</translation>
    </message>
    <message>
        <source>погрешность округления, мн-н 2</source>
        <translation>rounding error, poly 2</translation>
    </message>
    <message>
        <source>|L2 − P|: округление при вычислении мн-на 2.
L2 — значение мн-на 2, как его вычисляет программа.</source>
        <translation>|L2 − P|: the rounding in computing poly 2.
L2 is the value of poly 2 as the program computes it.</translation>
    </message>
    <message>
        <source>погрешность округления, барицентрич.</source>
        <translation>rounding error, barycentric</translation>
    </message>
    <message>
        <source>|L3 − P|: округление при вычислении барицентрической формы.
L3 — её значение, как его вычисляет программа.</source>
        <translation>|L3 − P|: the rounding in computing the barycentric form.
L3 is its value as the program computes it.</translation>
    </message>
    <message>
        <source>полная погрешность, мн-н 1</source>
        <translation>total error, poly 1</translation>
    </message>
    <message>
        <source>|L1 − F*|: вся погрешность мн-на 1,
L1 − F* = (L1 − P) + (P − P*) − (F* − P*).</source>
        <translation>|L1 − F*|: the whole error of poly 1,
L1 − F* = (L1 − P) + (P − P*) − (F* − P*).</translation>
    </message>
    <message>
        <source>полная погрешность, мн-н 2</source>
        <translation>total error, poly 2</translation>
    </message>
    <message>
        <source>|L2 − F*|: вся погрешность мн-на 2,
L2 − F* = (L2 − P) + (P − P*) − (F* − P*).</source>
        <translation>|L2 − F*|: the whole error of poly 2,
L2 − F* = (L2 − P) + (P − P*) − (F* − P*).</translation>
    </message>
    <message>
        <source>полная погрешность, барицентрич.</source>
        <translation>total error, barycentric</translation>
    </message>
    <message>
        <source>|L3 − F*|: вся погрешность барицентрической формы,
L3 − F* = (L3 − P) + (P − P*) − (F* − P*).</source>
        <translation>|L3 − F*|: the whole error of the barycentric form,
L3 − F* = (L3 − P) + (P − P*) − (F* − P*).</translation>
    </message>
    <message>
        <source>разность мн-нов 1 и 2</source>
        <translation>difference of polys 1 and 2</translation>
    </message>
    <message>
        <source>|L1 − L2|: насколько расходятся значения мн-нов 1 и 2.</source>
        <translation>|L1 − L2|: how far the values of polys 1 and 2 differ.</translation>
    </message>
    <message>
        <source>функция Лебега λ(x)</source>
        <translation>Lebesgue function λ(x)</translation>
    </message>
    <message>
        <source>λ(x) = Σ |ℓⱼ(x)|, ℓⱼ — базисные многочлены Лагранжа по узлам,
какими их вычисляет программа; точное значение, округлённое один раз.
Ошибка данных δ меняет многочлен не более чем на λ(x)·max|δ|.</source>
        <translation>λ(x) = Σ |ℓⱼ(x)|, ℓⱼ the Lagrange basis polynomials on the nodes
as the program computes them; the exact value, rounded once.
A data error δ changes the polynomial by at most λ(x)·max|δ|.</translation>
    </message>
</context>
<context>
    <name>ErrorsWindow</name>
    <message>
        <source>Для каждой степени n — наибольшая по точкам
</source>
        <translation>For each degree n, the largest over the points
</translation>
    </message>
    <message>
        <source>Построить</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>вычисление не закончено: готово %1 из %2</source>
        <translation>computation unfinished: %1 of %2 done</translation>
    </message>
    <message>
        <source>вычисляется: готово до %1 = %2 из %3</source>
        <translation>computing: done up to %1 = %2 of %3</translation>
    </message>
    <message>
        <source>не построено</source>
        <translation>not plotted</translation>
    </message>
    <message>
        <source>прервано при %1 = %2 из %3</source>
        <translation>stopped at %1 = %2 of %3</translation>
    </message>
    <message>
        <source>при %1 = %2 </source>
        <translation>at %1 = %2: </translation>
    </message>
    <message>
        <source>По точкам</source>
        <translation>By Point</translation>
    </message>
    <message>
        <source>По степеням</source>
        <translation>By Degree</translation>
    </message>
    <message>
        <source>Функция Лебега</source>
        <translation>Lebesgue Function</translation>
    </message>
    <message>
        <source>Сохранить точки…</source>
        <translation>Save Points…</translation>
    </message>
    <message>
        <source>Функция Лебега узлов λ(x) = Σ |ℓⱼ(x)|</source>
        <translation>Lebesgue function of the nodes λ(x) = Σ |ℓⱼ(x)|</translation>
    </message>
    <message>
        <source>Константа Лебега Λ = %1 при x = %2</source>
        <translation>Lebesgue constant Λ = %1 at x = %2</translation>
    </message>
    <message>
        <source>Наибольшие погрешности по степеням n</source>
        <translation>Largest errors by degree n</translation>
    </message>
    <message>
        <source>вычисление прервано сбоем арифметики</source>
        <translation>computation stopped by an arithmetic fault</translation>
    </message>
    <message>
        <source>Сначала постройте графики: кнопка «Построить графики» в главном окне.</source>
        <translation>Plot the graphs first: the “Plot Graphs” button in the main window.</translation>
    </message>
    <message>
        <source>|погрешность|</source>
        <translation>|error|</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>error</translation>
    </message>
    <message>
        <source>наибольшая по модулю</source>
        <translation>largest magnitude</translation>
    </message>
    <message>
        <source>при x</source>
        <translation>at x</translation>
    </message>
    <message>
        <source>Погрешности</source>
        <translation>Errors</translation>
    </message>
</context>
<context>
    <name>Experiment</name>
    <message>
        <source>равноотстоящие</source>
        <translation>equidistant</translation>
    </message>
    <message>
        <source>равноотстоящие узлы</source>
        <translation>equidistant nodes</translation>
    </message>
    <message>
        <source>Чебышёва</source>
        <translation>Chebyshev</translation>
    </message>
    <message>
        <source>узлы Чебышёва</source>
        <translation>Chebyshev nodes</translation>
    </message>
    <message>
        <source>расшир. (80 бит)</source>
        <translation>extended (80-bit)</translation>
    </message>
    <message>
        <source>расширенная (80 бит)</source>
        <translation>extended (80-bit), x87</translation>
    </message>
    <message>
        <source>расширенная</source>
        <translation>extended</translation>
    </message>
    <message>
        <source>двойная (64 бита)</source>
        <translation>double (64-bit)</translation>
    </message>
    <message>
        <source>двойная (64 бита), IEEE binary64</source>
        <translation>double (64-bit), IEEE binary64</translation>
    </message>
    <message>
        <source>двойная</source>
        <translation>double</translation>
    </message>
    <message>
        <source>одинарная (32 бита)</source>
        <translation>single (32-bit)</translation>
    </message>
    <message>
        <source>одинарная (32 бита), IEEE binary32</source>
        <translation>single (32-bit), IEEE binary32</translation>
    </message>
    <message>
        <source>одинарная</source>
        <translation>single</translation>
    </message>
    <message>
        <source>форма 1</source>
        <translation>form 1</translation>
    </message>
    <message>
        <source>форма 2</source>
        <translation>form 2</translation>
    </message>
    <message>
        <source>барицентрич. форма</source>
        <translation>barycentric form</translation>
    </message>
</context>
<context>
    <name>Function</name>
    <message>
        <source>Функция F(x):</source>
        <translation>Function F(x):</translation>
    </message>
    <message>
        <source>Формула от x: числа, x, pi, e, + - * / ^, скобки и функции
sqrt exp log sin cos tan atan sinh cosh tanh abs.
Выбор из списка задаёт и формулу, и её обычный интервал [a, b].</source>
        <translation>A formula in x: numbers, x, pi, e, + - * / ^, parentheses and the functions
sqrt exp log sin cos tan atan sinh cosh tanh abs.
Choosing from the list sets the formula and its usual interval [a, b].</translation>
    </message>
    <message>
        <source>Левый конец интервала [a, b]</source>
        <translation>The left end of the interval [a, b]</translation>
    </message>
    <message>
        <source>Правый конец интервала [a, b]</source>
        <translation>The right end of the interval [a, b]</translation>
    </message>
    <message>
        <source>F из задания</source>
        <translation>the exercise&apos;s F</translation>
    </message>
    <message>
        <source>функция Рунге 1/(1+25x²)</source>
        <translation>Runge&apos;s function 1/(1+25x²)</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>ru</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Построение графиков…</source>
        <translation>Plotting…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Построение отменено до первой точки (из %1)</source>
        <translation>Plotting cancelled before the first point (of %1)</translation>
    </message>
    <message>
        <source>Построение отменено: точки до x = %1 (k = %2 из %3)</source>
        <translation>Plotting cancelled: points up to x = %1 (k = %2 of %3)</translation>
    </message>
    <message>
        <source>Сохранить точки…</source>
        <translation>Save Points…</translation>
    </message>
    <message>
        <source>построено не до конца</source>
        <translation>plotted only in part</translation>
    </message>
    <message>
        <source>мн-н 1 = </source>
        <translation>poly 1 = </translation>
    </message>
    <message>
        <source>мн-н 2 = </source>
        <translation>poly 2 = </translation>
    </message>
    <message>
        <source>барицентрич. = </source>
        <translation>barycentric = </translation>
    </message>
    <message>
        <source>мн-н 1 − мн-н 2 = </source>
        <translation>poly 1 − poly 2 = </translation>
    </message>
    <message>
        <source>в ulp = </source>
        <translation>in ulps = </translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Graphs</translation>
    </message>
</context>
<context>
    <name>Saving</name>
    <message>
        <source>Точки CSV (*.csv)</source>
        <translation>CSV points (*.csv)</translation>
    </message>
    <message>
        <source>рисунок не удалось нарисовать</source>
        <translation>the picture could not be drawn</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>read-only disk</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>Не удалось сохранить «%1»: %2</source>
        <translation>Could not save “%1”: %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>показано: </source>
        <translation>shown: </translation>
    </message>
    <message>
        <source>идёт построение</source>
        <translation>plotting in progress</translation>
    </message>
    <message>
        <source>изменено — постройте заново</source>
        <translation>changed — plot again</translation>
    </message>
    <message>
        <source>построено не до конца</source>
        <translation>plotted only in part</translation>
    </message>
    <message>
        <source>Узлы:</source>
        <translation>Nodes:</translation>
    </message>
    <message>
        <source>Арифметика:</source>
        <translation>Arithmetic:</translation>
    </message>
    <message>
        <source>формы 1, 2 и барицентрическая</source>
        <translation>forms 1, 2 and barycentric</translation>
    </message>
    <message>
        <source>форма </source>
        <translation>form </translation>
    </message>
    <message>
        <source>формы </source>
        <translation>forms </translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Лабораторная работа №1</source>
        <translation>Laboratory Work No. 1</translation>
    </message>
    <message>
        <source>Построить графики</source>
        <translation>Plot Graphs</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Погрешности</source>
        <translation>Errors</translation>
    </message>
</context>
</TS>
