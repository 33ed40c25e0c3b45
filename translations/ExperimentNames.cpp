// Read by lupdate only, never compiled: the names of the experiment's choices as the core's
// descriptor tables (core/NodeFamilies.h, core/Arithmetics.h, core/Forms.h) give them, in the
// context the window translates them in. The core knows nothing of Qt; a test checks that every
// name of those tables has its English here.
QT_TRANSLATE_NOOP("Experiment", "равноотстоящие")
QT_TRANSLATE_NOOP("Experiment", "равноотстоящие узлы")
QT_TRANSLATE_NOOP("Experiment", "Чебышёва")
QT_TRANSLATE_NOOP("Experiment", "узлы Чебышёва")
QT_TRANSLATE_NOOP("Experiment", "расшир. (80 бит)")
QT_TRANSLATE_NOOP("Experiment", "расширенная (80 бит)")
QT_TRANSLATE_NOOP("Experiment", "расширенная")
QT_TRANSLATE_NOOP("Experiment", "двойная (64 бита)")
QT_TRANSLATE_NOOP("Experiment", "двойная (64 бита), IEEE binary64")
QT_TRANSLATE_NOOP("Experiment", "двойная")
QT_TRANSLATE_NOOP("Experiment", "одинарная (32 бита)")
QT_TRANSLATE_NOOP("Experiment", "одинарная (32 бита), IEEE binary32")
QT_TRANSLATE_NOOP("Experiment", "одинарная")
QT_TRANSLATE_NOOP("Experiment", "форма 1")
QT_TRANSLATE_NOOP("Experiment", "форма 2")
QT_TRANSLATE_NOOP("Experiment", "барицентрич. форма")
