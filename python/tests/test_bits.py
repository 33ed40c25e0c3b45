"""The values of sample() are the doubles lagrange-sample prints, bit for bit, over a table of
settings."""

import numpy as np
import pytest

import lagrange_lab
from conftest import run_sampler

CASES = [
    (2, 2, {}),
    (10, 3, {}),
    (37, 5, {"nodes": "chebyshev"}),
    (20, 4, {"arithmetic": "double"}),
    (20, 4, {"arithmetic": "single", "nodes": "chebyshev"}),
    (15, 3, {"forms": "1,2,b"}),
    (12, 3, {"forms": "b"}),
    (11, 3, {"forms": "2,1"}),
    (8, 4, {"function": "runge"}),
    (9, 3, {"function": "1/(1+25*x^2)", "arithmetic": "double", "forms": "2,b"}),
    (1000, 2, {}),
    (600, 3, {"arithmetic": "double", "nodes": "chebyshev", "forms": "1,2,b"}),
    (100, 3, {"threads": 1}),
    (60, 2, {"literal": True}),
    ("$1F", "x3", {}),
    (5, -2, {}),
]


def bits(values):
    return np.asarray(values, dtype=np.float64).view(np.uint64)


def column(rows, curve, field):
    return [float(row[field]) for row in rows if int(row["curve"]) == curve]


@pytest.mark.parametrize("n,m,settings", CASES, ids=[f"{n}-{m}-{s}" for n, m, s in CASES])
def test_sample_has_the_sampler_bits(tmp_path, n, m, settings):
    result = lagrange_lab.sample(n, m, **settings)
    rows, stderr, status = run_sampler(tmp_path, None, n, m, settings)
    assert status == 0, stderr
    assert np.array_equal(bits(result.x), bits(column(rows, 1, "x")))
    assert np.array_equal(bits(result.F), bits(column(rows, 1, "y")))
    assert np.array_equal(result.k, np.arange(len(result.x)))
    for name, curve in (("L1", 2), ("L2", 3), ("Lb", 4)):
        expected = column(rows, curve, "y")
        values = getattr(result, name)
        if values is None:
            assert not expected
        else:
            assert values.dtype == np.float64
            assert np.array_equal(bits(values), bits(expected)), name


def test_sample_carries_its_settings():
    result = lagrange_lab.sample("$10", 3, nodes="chebyshev", arithmetic="double", forms="b,1",
                                 function="runge")
    assert (result.N, result.m) == (16, 3)
    assert (result.nodes, result.arithmetic, result.forms) == ("chebyshev", "double", "1,b")
    assert result.function == "runge"
    # Runge's function by name brings its usual interval; one given keeps its ends as typed.
    assert result.interval == ("-1", "1")
    assert result.L2 is None and len(result.Lb) == 16 * 3 + 1
    given = lagrange_lab.sample(4, 2, function="runge", interval=(0.5, "2.0"))
    assert given.interval == ("0.5", "2.0") and given.x[0] == 0.5 and given.x[-1] == 2.0
