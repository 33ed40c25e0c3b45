"""Faults and bad input raise Python's own exceptions with the sampler's messages, and leave the
interpreter running."""

import subprocess
import sys

import pytest

import lagrange_lab
from conftest import run_sampler, sampler_message

# (mode, N, m, settings, exception) where the sampler fails with a message.
SAMPLER_FAULTS = [
    (None, 0, 1, {}, ZeroDivisionError),
    (None, 2, 0, {}, ZeroDivisionError),
    (None, "abc", 1, {}, ValueError),
    (None, 1001, 1, {}, ValueError),
    (None, 2, 2, {"function": "1/(x-1)"}, ZeroDivisionError),
    (None, 2, 2, {"function": "exp(1000*x)"}, FloatingPointError),
    (None, 2, 2, {"function": "sqrt(x-1)"}, FloatingPointError),
    (None, 2, 2, {"function": "sqrt(x-1)", "arithmetic": "double"}, FloatingPointError),
    (None, 700, 3, {"arithmetic": "double", "nodes": "chebyshev"}, FloatingPointError),
    (None, 2, 2, {"nodes": "uniform"}, ValueError),
    (None, 2, 2, {"arithmetic": "quad"}, ValueError),
    (None, 2, 2, {"forms": "1,1"}, ValueError),
    (None, 2, 2, {"forms": "1,,2"}, ValueError),
    (None, 2, 2, {"forms": "3"}, ValueError),
    (None, 2, 2, {"function": "sqrt("}, ValueError),
    (None, 5, 5, {"threads": 0}, ValueError),
    (None, 5, 5, {"threads": 2000}, ValueError),
    ("--errors", 2, 2, {"function": "1/(x-1)"}, ZeroDivisionError),
    ("--errors", 0, 2, {}, ZeroDivisionError),
    ("--sweep", 4, 2, {"function": "1/(x-0.5)"}, ZeroDivisionError),
    ("--lebesgue", 1001, 2, {}, ValueError),
]

CALLS = {None: lagrange_lab.sample, "--errors": lagrange_lab.errors,
         "--sweep": lagrange_lab.sweep, "--lebesgue": lagrange_lab.lebesgue}


@pytest.mark.parametrize("mode,n,m,settings,exception", SAMPLER_FAULTS,
                         ids=[f"{c[0]}-{c[1]}-{c[2]}-{c[3]}" for c in SAMPLER_FAULTS])
def test_fault_raises_with_the_sampler_message(tmp_path, mode, n, m, settings, exception):
    _, stderr, status = run_sampler(tmp_path, mode, n, m, settings)
    assert status in (1, 2), stderr
    with pytest.raises(exception) as raised:
        CALLS[mode](n, m, **settings)
    assert type(raised.value) is exception
    assert str(raised.value) == sampler_message(stderr)


@pytest.mark.parametrize("call", [
    lambda: lagrange_lab.sample(2.5, 2),
    lambda: lagrange_lab.sample(True, 2),
    lambda: lagrange_lab.sample(2, None),
    lambda: lagrange_lab.sample(2, 2, nodes=1),
    lambda: lagrange_lab.sample(2, 2, forms=12),
    lambda: lagrange_lab.sample(2, 2, function=3),
    lambda: lagrange_lab.sample(2, 2, interval=(0,)),
    lambda: lagrange_lab.sample(2, 2, interval=(0, None)),
    lambda: lagrange_lab.sample(2, 2, threads=1.5),
    lambda: lagrange_lab.sample(2, 2, 3),
])
def test_wrong_types_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_bad_settings_of_the_module_raise_value_error():
    with pytest.raises(ValueError, match="dtype"):
        lagrange_lab.sample(2, 2, dtype="float32")
    with pytest.raises(ValueError, match="--literal cannot be combined with --threads"):
        lagrange_lab.sample(2, 2, literal=True, threads=2)
    with pytest.raises(ValueError, match="^interval: "):
        lagrange_lab.sample(2, 2, interval=("a", 2))
    with pytest.raises(ValueError, match="^interval: "):
        lagrange_lab.sample(2, 2, interval=(2, 0))


def test_interval_ends_are_read_from_their_text():
    assert lagrange_lab.sample(2, 2, interval=(0.0, "2e0")).interval == ("0.0", "2e0")
    assert lagrange_lab.errors(2, 2, interval=[0, 2]).interval == ("0", "2")


def test_memory_runs_out_as_memory_error(tmp_path):
    # A child whose address space may grow by a megabyte only: the exact errors at N = 1000 need
    # more. Afterwards, the cap lifted, the module computes again.
    script = (
        "import resource, lagrange_lab\n"
        "soft, hard = resource.getrlimit(resource.RLIMIT_AS)\n"
        "size = [int(l.split()[1]) for l in open('/proc/self/status') if l.startswith('VmSize:')]\n"
        "resource.setrlimit(resource.RLIMIT_AS, ((size[0] + 1024) * 1024, hard))\n"
        "try:\n"
        "    lagrange_lab.errors(1000, 1, threads=1)\n"
        "except MemoryError as error:\n"
        "    print(type(error).__name__, error)\n"
        "resource.setrlimit(resource.RLIMIT_AS, (soft, hard))\n"
        "print(lagrange_lab.sample(2, 2).F[1])\n")
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          cwd=tmp_path, check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == ["MemoryError Out of memory.", "0.15118578920369088"]
