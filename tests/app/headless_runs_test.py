#!/usr/bin/env python3
"""The headless driver as a program: repeatable runs and clean ends.

1. The same random-tap script (one per seed) gives the same output and exit status whether it is read from a
   --script file, piped in all at once, or piped in line by line with pauses: loads of bundled content end at a
   fixed tick, not when the wall clock says.
2. TERM, INT and HUP end a driver that is waiting for its next line, and its temporary data folder goes with it.

Usage: headless_runs_test.py STARCOUNT_EXECUTABLE
"""

import os
import random
import signal
import subprocess
import sys
import tempfile
import time

SEEDS = (1, 2, 3, 4, 5, 6)
LINES = 2500


def random_line(rng):
    """A tap, drag, key or pause anywhere, as a child would; the same mix as the C++ monkey test."""
    k = rng.randrange(100)
    point = "%d,%d" % (rng.randrange(800), rng.randrange(480))
    if k < 55:
        return "tap " + point
    if k < 65:
        return "down " + point
    if k < 75:
        return "move " + point
    if k < 82:
        return "up " + point
    if k < 84:
        return "leave"
    if k < 86:
        return "key back"
    if k < 87:
        return "key menu"
    if k < 88:
        return "key a"
    return "tick %d" % rng.randrange(13)


def script_for(seed):
    """Opens the exit panel first, whose promotions load in the background, then taps at random; every tenth line
    asks where the app is and what it opened, so any difference in timing shows in the output."""
    rng = random.Random(seed)
    lines = ["tick", "tap button_x"]
    for n in range(LINES):
        lines.append(random_line(rng))
        if n % 10 == 9:
            lines += ["frame", "opened", "texts"]
    lines += ["frame", "quitted"]
    return "".join(line + "\n" for line in lines)


def run_from_file(exe, seed, script, work):
    path = os.path.join(work, "seed%d.sc" % seed)
    with open(path, "w") as f:
        f.write(script)
    done = subprocess.run([exe, "--headless", "--seed", str(seed), "--script", path],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    return done.returncode, done.stdout


def run_piped_at_once(exe, seed, script):
    done = subprocess.run([exe, "--headless", "--seed", str(seed)], input=script.encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    return done.returncode, done.stdout


def run_piped_slowly(exe, seed, script, work):
    """One line a write, with a pause now and then (about a second in all), while the driver reads."""
    out_path = os.path.join(work, "slow%d.out" % seed)
    rng = random.Random(seed * 7919)
    with open(out_path, "wb") as out:
        p = subprocess.Popen([exe, "--headless", "--seed", str(seed)], stdin=subprocess.PIPE, stdout=out,
                             stderr=subprocess.DEVNULL)
        try:
            for line in script.splitlines(keepends=True):
                p.stdin.write(line.encode())
                p.stdin.flush()
                if rng.randrange(100) == 0:
                    time.sleep(rng.choice((0.005, 0.02, 0.05)))
            p.stdin.close()
        except BrokenPipeError:
            pass  # the app quit (the exit panel's yes) before the script ended
        status = p.wait(timeout=120)
    with open(out_path, "rb") as f:
        return status, f.read()


def check_repeatable(exe, work):
    failures = []
    for seed in SEEDS:
        script = script_for(seed)
        runs = {
            "a --script file": run_from_file(exe, seed, script, work),
            "a pipe at once": run_piped_at_once(exe, seed, script),
            "a pipe line by line": run_piped_slowly(exe, seed, script, work),
        }
        reference_name, reference = next(iter(runs.items()))
        status, output = reference
        answers = output.decode(errors="replace").splitlines()
        print("seed %d: status %d, %d answers, last %r" % (seed, status, len(answers), answers[-1:]))
        if status not in (0, 1) or not answers:
            failures.append("seed %d from %s: status %d, output %r" % (seed, reference_name, status, answers[-3:]))
        for name, run in runs.items():
            if run != reference:
                mine = run[1].decode(errors="replace").splitlines()
                at = next((i for i, (a, b) in enumerate(zip(answers, mine)) if a != b), min(len(answers), len(mine)))
                failures.append("seed %d: %s (status %d, %d answers) differs from %s (status %d, %d answers) at "
                                "answer %d: %r against %r" % (seed, name, run[0], len(mine), reference_name, status,
                                                               len(answers), at, mine[at:at + 1], answers[at:at + 1]))
    return failures


def check_signal_ends(exe):
    failures = []
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        with tempfile.TemporaryDirectory(prefix="headless_signal.") as tmp:
            env = dict(os.environ, TMPDIR=tmp)
            p = subprocess.Popen([exe, "--headless"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, env=env)
            # Once it has answered, the app runs and its folder exists; then it waits for the next line.
            p.stdin.write(b"tick\nframe\n")
            p.stdin.flush()
            answer = p.stdout.readline().decode().strip()
            made = os.listdir(tmp)
            p.send_signal(sig)
            try:
                status = p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                failures.append("%s: the driver did not end" % sig.name)
                continue
            left = os.listdir(tmp)
            print("%s: answered %r, made %s, ended with %d, left %s" % (sig.name, answer, made, status, left))
            if len(made) != 1 or not made[0].startswith("starcount-"):
                failures.append("%s: no temporary data folder while running (%s)" % (sig.name, made))
            if status != -sig:
                failures.append("%s: ended with status %d, not by the signal" % (sig.name, status))
            if left:
                failures.append("%s: left %s behind" % (sig.name, left))
    return failures


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    exe = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="headless_runs.") as work:
        failures = check_repeatable(exe, work) + check_signal_ends(exe)
    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("PASS: %d seeds give the same answers however the script arrives; TERM, INT and HUP leave no folder"
              % len(SEEDS))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
