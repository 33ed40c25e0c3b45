"""Shared pieces of the module's tests: the built sampler to compare against, run into a temporary
folder of each test's own."""

import csv
import os
import subprocess

import pytest


def sampler_path():
    path = os.environ.get("LAGRANGE_SAMPLE")
    if not path:
        pytest.skip("LAGRANGE_SAMPLE names no sampler (CTest sets it)")
    return path


def sampler_options(settings):
    """The sampler's command-line options for the keyword arguments of a call."""
    options = []
    for key, value in settings.items():
        if key == "threads":
            options += ["--threads", str(value)]
        elif key == "literal":
            options += ["--literal"] if value else []
        elif key == "totals":
            options += ["--totals"] if value else []
        else:
            options += ["--" + key, str(value)]
    return options


def run_sampler(tmp_path, mode, n, m, settings):
    """The sampler's CSV rows for the call, and its stderr and status, run from tmp_path."""
    command = [sampler_path()] + ([mode] if mode else []) + sampler_options(settings)
    command += ["--", str(n), str(m)]
    out = tmp_path / "out.csv"
    with open(out, "w") as stdout:
        done = subprocess.run(command, stdout=stdout, stderr=subprocess.PIPE, text=True,
                              cwd=tmp_path, check=False)
    with open(out) as stream:
        lines = [line for line in stream if not line.startswith("#")]
    rows = list(csv.DictReader(lines))
    return rows, done.stderr, done.returncode


def sampler_message(stderr):
    """The message of the sampler's first stderr line, after its name."""
    first = stderr.splitlines()[0]
    prefix = "lagrange-sample: "
    assert first.startswith(prefix), stderr
    return first[len(prefix):]
