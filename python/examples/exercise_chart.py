#!/usr/bin/env python3
"""The exercise's chart and the split of its errors, drawn with matplotlib from lagrange_lab.

    python3 exercise_chart.py [--n N] [--m M] [--nodes equidistant|chebyshev] [--out DIR]

Draws exercise-chart.png (F and the interpolants in two forms, as the window draws them) and
errors-split.png (the exact error of each sample split into the method, data and rounding
parts, on a log scale that reaches beneath the doubles) into DIR (default: the current folder).
"""

import argparse
import os

import matplotlib

if not os.environ.get("DISPLAY"):
    matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import lagrange_lab  # noqa: E402


def log10_magnitude(values):
    """log10 |v| in long double, so that errors beneath the doubles keep their size; NaN at 0."""
    magnitude = np.abs(np.asarray(values, dtype=np.longdouble))
    with np.errstate(divide="ignore"):
        logs = np.log10(magnitude)
    return np.where(magnitude > 0, logs, np.nan).astype(np.float64)


def draw_chart(n, m, nodes, path):
    points = lagrange_lab.sample(n, m, nodes=nodes)
    figure, axes = plt.subplots(figsize=(9, 5))
    axes.plot(points.x, points.F, label="F(x)", color="black", linewidth=1.5)
    axes.plot(points.x, points.L1, label="form 1", linewidth=1)
    axes.plot(points.x, points.L2, label="form 2", linewidth=1, linestyle="--")
    axes.set_title(f"F and its Lagrange interpolant, N = {points.N}, m = {points.m}, "
                   f"{points.nodes} nodes, {points.arithmetic} arithmetic")
    axes.set_xlabel("x")
    axes.legend()
    axes.grid(True, alpha=0.3)
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def draw_errors(n, m, nodes, path):
    split = lagrange_lab.errors(n, m, nodes=nodes)
    x = split.x.astype(np.float64)
    figure, axes = plt.subplots(figsize=(9, 5))
    for name, label in (("method", "method F* - P*"), ("data", "data P - P*"),
                        ("form1", "form 1 L1 - P"), ("form2", "form 2 L2 - P")):
        axes.plot(x, log10_magnitude(getattr(split, name)), label=label, linewidth=1)
    largest = split.maxima()
    axes.set_title(f"log10 |error| by source, N = {split.N}, m = {split.m}\nlargest: "
                   + ", ".join(f"{key} {float(value):.2g}" for key, value in largest.items()),
                   fontsize=10)
    axes.set_xlabel("x")
    axes.legend()
    axes.grid(True, alpha=0.3)
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--n", type=int, default=70, help="degree N (default 70)")
    parser.add_argument("--m", type=int, default=10, help="points per interval (default 10)")
    parser.add_argument("--nodes", default="equidistant", help="equidistant or chebyshev")
    parser.add_argument("--out", default=".", help="folder for the pictures")
    args = parser.parse_args()
    draw_chart(args.n, args.m, args.nodes, os.path.join(args.out, "exercise-chart.png"))
    draw_errors(args.n, args.m, args.nodes, os.path.join(args.out, "errors-split.png"))


if __name__ == "__main__":
    main()
