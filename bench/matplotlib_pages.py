#!/usr/bin/env python3
"""The peer of the 20 graph pages: the same pages drawn with matplotlib.

For each fund of a data file exported as CSV (vtrutils export FILE -o CSV:
the column DAY, then one column of prices per fund) it saves two 640 x 350
PNG pictures, as the programs' snapshots are: the price chart with two
exponential moving averages, and the indicator page with three panels
(relative strength, Williams %R, the fund's change against the group's).
bench/whole_process.sh times whole runs of it beside the programs.

usage: matplotlib_pages.py CSV OUTPUT_FOLDER
Set-up (not part of the project's build or CI): apt-get install python3-matplotlib
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

FIRST_AVERAGE_DAYS = 10
SECOND_AVERAGE_DAYS = 25
STRENGTH_DAYS = 14
WILLIAMS_DAYS = 14


def read_funds(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    names = rows[0][1:]
    days = [int(r[0]) for r in rows[1:]]
    prices = [[float(r[1 + k]) for r in rows[1:]] for k in range(len(names))]
    return names, days, prices


def exponential_average(values, days):
    weight = 2.0 / (days + 1)
    out = [values[0]]
    for v in values[1:]:
        out.append(out[-1] + weight * (v - out[-1]))
    return out


def relative_strength(values, days):
    out = [50.0] * len(values)
    for d in range(days, len(values)):
        changes = [values[i] - values[i - 1] for i in range(d - days + 1, d + 1)]
        up = sum(c for c in changes if c > 0)
        down = -sum(c for c in changes if c < 0)
        out[d] = 100.0 if down == 0 else 100.0 - 100.0 / (1.0 + up / down)
    return out


def williams_r(values, days):
    out = [-50.0] * len(values)
    for d in range(days - 1, len(values)):
        window = values[d - days + 1 : d + 1]
        high, low = max(window), min(window)
        out[d] = -50.0 if high == low else -100.0 * (high - values[d]) / (high - low)
    return out


def percent_change(values):
    return [100.0 * (v - values[0]) / values[0] for v in values]


def page(figure_name, folder):
    return os.path.join(folder, figure_name + ".png")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: matplotlib_pages.py CSV OUTPUT_FOLDER")
    names, days, prices = read_funds(sys.argv[1])
    folder = sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    changes = [percent_change(p) for p in prices]
    group = [sum(c[i] for c in changes) / len(changes) for i in range(len(days))]
    for k, (name, fund) in enumerate(zip(names, prices), start=1):
        figure, axes = plt.subplots(figsize=(6.4, 3.5), dpi=100)
        axes.plot(days, fund, color="white", linewidth=1)
        axes.plot(days, exponential_average(fund, FIRST_AVERAGE_DAYS), color="lightgrey")
        axes.plot(days, exponential_average(fund, SECOND_AVERAGE_DAYS), color="red")
        axes.set_facecolor("black")
        axes.set_title(name)
        figure.savefig(page("price%02d" % k, folder))
        plt.close(figure)

        figure, panels = plt.subplots(3, 1, figsize=(6.4, 3.5), dpi=100, sharex=True)
        panels[0].plot(days, relative_strength(fund, STRENGTH_DAYS), color="cyan")
        panels[0].axhline(70, color="grey", linestyle=":")
        panels[0].axhline(30, color="grey", linestyle=":")
        panels[1].plot(days, williams_r(fund, WILLIAMS_DAYS), color="yellow")
        panels[1].axhline(-20, color="grey", linestyle=":")
        panels[1].axhline(-80, color="grey", linestyle=":")
        panels[2].plot(days, changes[k - 1], color="lime")
        panels[2].plot(days, group, color="magenta", linestyle="--")
        for p in panels:
            p.set_facecolor("black")
        panels[0].set_title(name)
        figure.savefig(page("indicator%02d" % k, folder))
        plt.close(figure)


if __name__ == "__main__":
    main()
