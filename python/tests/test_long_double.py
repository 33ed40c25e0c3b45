"""dtype=numpy.longdouble: the extended values before their rounding to the doubles the sampler
prints; in double and single arithmetic the format's own values, widened."""

import numpy as np
import pytest

import lagrange_lab


def _has_x87_long_double():
    try:
        lagrange_lab.sample(1, 1, dtype=np.longdouble)
    except ValueError:
        return False
    return True


# Where the core computes the extended numbers in software, long double is refused.
pytestmark = pytest.mark.skipif(not _has_x87_long_double(),
                                reason="long double is not the x87 extended format here")

CASES = [
    (40, 7, {}),
    (100, 3, {"nodes": "chebyshev", "forms": "1,2,b"}),
    (500, 2, {"threads": 2}),
    (50, 3, {"literal": True, "function": "runge"}),
    (30, 3, {"arithmetic": "double", "forms": "b,2"}),
    (30, 3, {"arithmetic": "single", "nodes": "chebyshev"}),
]


@pytest.mark.parametrize("n,m,settings", CASES, ids=[f"{n}-{m}-{s}" for n, m, s in CASES])
def test_long_doubles_round_to_the_doubles(n, m, settings):
    doubles = lagrange_lab.sample(n, m, **settings)
    extended = lagrange_lab.sample(n, m, dtype=np.longdouble, **settings)
    assert np.array_equal(extended.k, doubles.k)
    for name in ("x", "F", "L1", "L2", "Lb"):
        ours, rounded = getattr(extended, name), getattr(doubles, name)
        if rounded is None:
            assert ours is None
            continue
        assert ours.dtype == np.longdouble
        assert np.array_equal(ours.astype(np.float64), rounded, equal_nan=True), name
        arithmetic = settings.get("arithmetic", "extended")
        if arithmetic == "double":
            assert np.array_equal(ours, rounded.astype(np.longdouble)), name
        elif arithmetic == "single":
            assert np.array_equal(ours, ours.astype(np.float32).astype(np.longdouble)), name
        elif name != "x":
            # The extended values carry bits beyond the double's 53.
            assert np.count_nonzero(ours != rounded.astype(np.longdouble)) > len(ours) // 4, name


def test_long_double_abscissae_are_the_sampling_grid():
    extended = lagrange_lab.sample(3, 2, dtype=np.longdouble)
    step = np.longdouble(2) / np.longdouble(6)
    # Every m-th sample a node i*(2/N), the others a step beyond.
    nodes = np.arange(4, dtype=np.longdouble) * (np.longdouble(2) / np.longdouble(3))
    assert np.array_equal(extended.x[::2], nodes)
    assert np.array_equal(extended.x[1::2], nodes[:-1] + step)
