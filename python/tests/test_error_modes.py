"""errors(), sweep() and lebesgue() against lagrange-sample --errors, --sweep and --lebesgue: the
same numbers, the errors with the digits the sampler prints also beneath the doubles."""

from decimal import Decimal

import numpy as np
import pytest

import lagrange_lab
from conftest import run_sampler

CASES = [
    (5, 2, {}),
    (40, 3, {"nodes": "chebyshev", "forms": "1,2,b"}),
    (30, 2, {"arithmetic": "double", "forms": "b"}),
    (20, 3, {"arithmetic": "single", "function": "runge"}),
    (1000, 1, {"threads": 3}),
]
IDS = [f"{n}-{m}-{s}" for n, m, s in CASES]


def same_number(ours, text):
    """Whether a long double error, written as the sampler writes it (17 significant digits,
    correctly rounded), is the sampler's text."""
    if text in ("nan", "-nan"):
        return bool(np.isnan(ours))
    if not np.isfinite(ours) or ours == 0:
        return float(ours) == float(text) and np.signbit(ours) == text.startswith("-")
    digits = np.format_float_scientific(ours, precision=16, unique=False)
    return Decimal(digits) == Decimal(text)


def assert_column(ours, rows, field):
    texts = [row[field] for row in rows]
    assert len(ours) == len(texts)
    mismatches = [(i, o, t) for i, (o, t) in enumerate(zip(ours, texts)) if not same_number(o, t)]
    assert not mismatches, (field, mismatches[:3])


@pytest.mark.parametrize("n,m,settings", CASES, ids=IDS)
def test_errors_are_the_sampler_errors(tmp_path, n, m, settings):
    result = lagrange_lab.errors(n, m, totals=True, **settings)
    rows, stderr, status = run_sampler(tmp_path, "--errors", n, m, dict(settings, totals=True))
    assert status == 0, stderr
    assert result.method.dtype == np.longdouble
    assert np.array_equal(result.x.astype(np.float64), [float(row["x"]) for row in rows])
    assert np.array_equal(result.F.astype(np.float64), [float(row["F"]) for row in rows])
    columns = ["method", "data", "form1", "form2", "form3", "total1", "total2", "total3"]
    for field in columns:
        if field in rows[0]:
            assert_column(getattr(result, field), rows, field)
        else:
            assert getattr(result, field) is None


@pytest.mark.parametrize("n,m,settings", CASES[:4], ids=IDS[:4])
def test_sweep_is_the_sampler_sweep_and_its_last_line_the_errors_maxima(tmp_path, n, m,
                                                                        settings):
    result = lagrange_lab.sweep(n, m, **settings)
    rows, stderr, status = run_sampler(tmp_path, "--sweep", n, m, settings)
    assert status == 0, stderr
    assert list(result.n) == [int(row["n"]) for row in rows]
    maxima = lagrange_lab.errors(n, m, **settings).maxima()
    for field in ["method", "data", "form1", "form2", "form3"]:
        if field in rows[0]:
            assert_column(getattr(result, field), rows, field)
            assert maxima[field] == getattr(result, field)[-1], field
        else:
            assert getattr(result, field) is None and field not in maxima
    if "forms" in rows[0]:
        assert np.array_equal(result.difference, [float(row["forms"]) for row in rows])
        assert maxima["forms"] == result.difference[-1]
    else:
        assert result.difference is None and "forms" not in maxima


def test_errors_beneath_the_doubles_keep_their_values():
    # At N = 1000 the method error falls beneath the normal doubles over much of [0, 2], where a
    # double would keep fewer of its 53 bits, or none.
    method = lagrange_lab.errors(1000, 1).method
    tiny = method[(method != 0) & (np.abs(method) < np.finfo(np.float64).tiny)]
    assert len(tiny) > 100
    assert np.any(tiny.astype(np.float64) != tiny)
    significands, _ = np.frexp(tiny)
    assert np.all(significands * 2.0**53 == np.round(significands * 2.0**53))


@pytest.mark.parametrize("n,m,settings", [(20, 10, {}), (30, 3, {"nodes": "chebyshev",
                                                                 "arithmetic": "double"})])
def test_lebesgue_is_the_sampler_lebesgue_function(tmp_path, n, m, settings):
    result = lagrange_lab.lebesgue(n, m, **settings)
    rows, stderr, status = run_sampler(tmp_path, "--lebesgue", n, m, settings)
    assert status == 0, stderr
    assert np.array_equal(result.x, [float(row["x"]) for row in rows])
    assert np.array_equal(result.lambda_, [float(row["lambda"]) for row in rows])
    assert result.Lambda == result.lambda_.max()
    assert result.Lambda_x == result.x[np.argmax(result.lambda_)]
