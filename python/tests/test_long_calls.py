"""Long calls: Ctrl+C (SIGINT) ends them with KeyboardInterrupt within half a second, two
threads may call at once, and progress hears the done fraction."""

import os
import signal
import threading
import time

import numpy as np
import pytest

import lagrange_lab

# Calls that take several seconds here, with the GIL released.
LONG_CALLS = {
    "sample": lambda **kw: lagrange_lab.sample(1000, 500, literal=True, **kw),
    "sample_longdouble": lambda **kw: lagrange_lab.sample(1000, 500, dtype=np.longdouble,
                                                          threads=1, **kw),
    "errors": lambda **kw: lagrange_lab.errors(1000, 40, **kw),
    "sweep": lambda **kw: lagrange_lab.sweep(1000, 10, **kw),
    "lebesgue": lambda **kw: lagrange_lab.lebesgue(1000, 500, threads=1, **kw),
}


@pytest.mark.parametrize("name", sorted(LONG_CALLS))
def test_sigint_raises_keyboard_interrupt_soon(name):
    sent = []

    def interrupt():
        sent.append(time.monotonic())
        os.kill(os.getpid(), signal.SIGINT)

    timer = threading.Timer(0.5, interrupt)
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            LONG_CALLS[name]()
        arrived = time.monotonic()
    finally:
        timer.cancel()
    assert sent, "the call ended before the signal"
    assert arrived - sent[0] < 0.5


def test_two_threads_call_at_once():
    expected_points = lagrange_lab.sample(300, 40)
    expected_errors = lagrange_lab.errors(200, 5)
    results = {}

    def call(name, function):
        results[name] = function()

    threads = [threading.Thread(target=call, args=("points", lambda: lagrange_lab.sample(300, 40))),
               threading.Thread(target=call, args=("errors", lambda: lagrange_lab.errors(200, 5)))]
    started = time.monotonic()
    for thread in threads:
        thread.start()
    # The calls release the GIL: this thread goes on meanwhile.
    ticks = 0
    while any(thread.is_alive() for thread in threads):
        ticks += 1
        time.sleep(0.001)
    for thread in threads:
        thread.join()
    assert time.monotonic() - started < 60
    assert np.array_equal(results["points"].L1, expected_points.L1)
    assert np.array_equal(results["errors"].form2, expected_errors.form2)
    assert ticks > 0


@pytest.mark.parametrize("name", ["sample", "errors", "sweep", "lebesgue"])
def test_progress_hears_the_done_fraction(name):
    # Each takes a few tenths of a second: long enough for several reports.
    calls = {"sample": lambda **kw: lagrange_lab.sample(150, 60, literal=True, **kw),
             "errors": lambda **kw: lagrange_lab.errors(1000, 1, threads=2, **kw),
             "sweep": lambda **kw: lagrange_lab.sweep(120, 10, threads=2, **kw),
             "lebesgue": lambda **kw: lagrange_lab.lebesgue(200, 10, threads=2, **kw)}
    fractions = []
    callers = set()
    calls[name](progress=lambda done: (fractions.append(done),
                                       callers.add(threading.get_ident())))
    assert fractions[-1] == 1.0
    assert len(fractions) >= 2, fractions
    assert fractions == sorted(fractions)
    assert all(0.0 <= f <= 1.0 for f in fractions)
    assert 0.0 <= fractions[0] < 1.0
    assert callers == {threading.get_ident()}


def test_an_error_in_progress_ends_the_call():
    def stop(done):
        if done > 0:
            raise RuntimeError("stopped at %.2f" % done)

    with pytest.raises(RuntimeError, match="stopped at"):
        lagrange_lab.errors(1000, 40, progress=stop)
    assert lagrange_lab.sample(2, 2).F[2] == 0.15075567228888181
