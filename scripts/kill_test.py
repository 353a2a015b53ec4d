#!/usr/bin/env python3
"""Kill real play at random moments and check that the player's progress holds.

Each round plays the first open level of one data folder with the autoplay bot
(default plan "win,next,win": that level, then the next one) and sends SIGKILL at a
random moment of the run. The store is then read with the save inspector
("zerafin prefs") and must show:

  - the store opens and no entry is damaged;
  - no level completed before the round is lost;
  - the level after every completed one is unlocked;
  - the coins are the coins earned by every outcome the store holds: the balance
    before the round plus the reward of each level completed in it.

A level's reward comes from reference runs of the same plan with the same seed on
copies of the folder, played to the end without a kill. The next round starts from
whatever the kill left. Exit status: 0 when every round held, 1 when one did not, 2
for a setup fault (the binary does not run, a reference run does not win).
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FIRST_RUN_COINS = 100  # what the wallet stores when no balance exists yet


class SetupError(Exception):
    pass


class Game:
    def __init__(self, binary):
        self.binary = binary
        self.env = {k: v for k, v in os.environ.items() if k != "ZERAFIN_SETTINGS"}

    def command(self, data, level, plan, seed):
        return [self.binary, "--headless", "--data-dir", data, "--level", str(level),
                "--autoplay", plan, "--seed", str(seed)]

    def play(self, data, level, plan, seed):
        start = time.monotonic()
        r = subprocess.run(self.command(data, level, plan, seed), env=self.env,
                           capture_output=True, text=True, timeout=120)
        return r, time.monotonic() - start

    def prefs(self, data, *words):
        return subprocess.run([self.binary, "prefs", *words, "--data-dir", data], env=self.env,
                              capture_output=True, text=True, timeout=60)


class State:
    """What the save inspector shows of one data folder."""

    def __init__(self, coins, levels):
        self.coins = coins        # None: no balance stored yet
        self.levels = levels      # list of dicts from the level profile, None: none stored

    def completed(self):
        return {l["name"] for l in self.levels or [] if l.get("completed")}

    def balance(self):
        return FIRST_RUN_COINS if self.coins is None else self.coins

    def first_open_level(self):
        """(number from 1, name) of the first unlocked level not completed."""
        if self.levels is None:
            return 1, "Level 1"
        for i, l in enumerate(self.levels):
            if not l.get("locked") and not l.get("completed"):
                return i + 1, l["name"]
        return None, None

    def level_count(self):
        return len(self.levels or [])


def read_state(game, data):
    """The folder's state, or raises AssertionError naming what is wrong."""
    listing = game.prefs(data, "list")
    if listing.returncode != 0:
        raise AssertionError("the store does not open cleanly (prefs list exit %d): %s"
                             % (listing.returncode, listing.stderr.strip()[-400:]))
    coins = None
    for line in listing.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) >= 3 and parts[0] == "Coins":
            coins = int(parts[2])
    profile = game.prefs(data, "get", "@level-profile")
    if profile.returncode == 0:
        levels = json.loads(profile.stdout)["levels"]
    elif "not set" in profile.stderr:
        levels = None
    else:
        raise AssertionError("the level profile does not read: " + profile.stderr.strip()[-400:])
    return State(coins, levels)


def check(before, after, rewards):
    """Faults of `after` against `before` (the state the round started from)."""
    faults = []
    lost = before.completed() - after.completed()
    if lost:
        faults.append("completed levels lost: " + ", ".join(sorted(lost)))
    levels = after.levels or []
    for i, l in enumerate(levels[:-1]):
        if l.get("completed") and levels[i + 1].get("locked"):
            faults.append("%s is completed but %s is still locked" % (l["name"], levels[i + 1]["name"]))
    gained = after.completed() - before.completed()
    unknown = [n for n in gained if n not in rewards]
    if unknown:
        faults.append("levels completed that the round did not play: " + ", ".join(sorted(unknown)))
    else:
        expected = before.balance() + sum(rewards[n] for n in gained)
        if after.balance() != expected:
            faults.append("coins %s, expected %d (%d before%s)" % (
                after.coins, expected, before.balance(),
                "".join(" + %d for %s" % (rewards[n], n) for n in sorted(gained))))
    return faults


def reference(game, data, level, plan, seed, scratch):
    """Rewards of the levels the plan completes, from uninterrupted runs on copies;
    also the time a whole run takes."""
    steps = plan.split(",")
    wins = [i for i, s in enumerate(steps) if s == "win"]
    start = read_state(game, data)
    rewards, previous, duration = {}, start, 0.0
    for n in range(1, len(wins) + 1):
        copy = os.path.join(scratch, "ref")
        shutil.rmtree(copy, ignore_errors=True)
        if os.path.isdir(data):
            shutil.copytree(data, copy)
        part = ",".join(steps[:wins[n - 1] + 1])
        r, duration = game.play(copy, level, part, seed)
        if r.returncode != 0:
            raise SetupError("reference run %s of level %d failed (exit %d): %s"
                             % (part, level, r.returncode, (r.stdout + r.stderr).strip()[-400:]))
        after = read_state(game, copy)
        gained = after.completed() - previous.completed()
        if len(gained) != 1:
            raise SetupError("reference run %s of level %d completed %s" % (part, level, sorted(gained) or "nothing"))
        rewards[gained.pop()] = after.balance() - previous.balance()
        previous = after
    return rewards, duration


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--zerafin", required=True, help="the zerafin binary")
    ap.add_argument("--rounds", type=int, default=40)
    ap.add_argument("--time-limit", type=float, default=120.0, help="stop starting rounds after this many seconds")
    ap.add_argument("--seed", type=int, default=1, help="seed of the kill moments and the game seeds")
    ap.add_argument("--plan", default="win,next,win")
    ap.add_argument("--data-dir", help="keep the data folder here (default: a temporary one, removed)")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()

    game = Game(os.path.abspath(args.zerafin))
    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="zerafin-kill-")
    data = args.data_dir or os.path.join(scratch, "data")
    deadline = time.monotonic() + args.time_limit
    rounds = kills = failed = folders = 0
    try:
        state = read_state(game, data)
        while rounds < args.rounds and time.monotonic() < deadline:
            level, name = state.first_open_level()
            if level is None or level >= state.level_count() > 0:
                # Every level played: go on in a new folder.
                folders += 1
                data = os.path.join(scratch, "data-%d" % folders)
                state = read_state(game, data)
                continue
            seed = rng.randrange(1, 1 << 30)
            plan = args.plan
            levels = state.levels or []
            if level < len(levels) and levels[level - 1]["group"] != levels[level]["group"] and "next" in plan:
                # The last level of a season goes on to the season wheel, not to a next level.
                plan = ",".join(plan.split(",")[:plan.split(",").index("next")])
            rewards, duration = reference(game, data, level, plan, seed, scratch)

            delay = rng.uniform(0.0, duration * 1.2)
            proc = subprocess.Popen(game.command(data, level, plan, seed), env=game.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            killed = proc.poll() is None
            if killed:
                proc.send_signal(signal.SIGKILL)
            proc.wait()
            rounds += 1
            kills += killed
            try:
                after = read_state(game, data)
                faults = check(state, after, rewards)
            except AssertionError as e:
                faults, after = [str(e)], None
            how = "killed at %.1f ms" % (delay * 1000) if killed else "ran to its end"
            if faults:
                failed += 1
                print("round %d: level %d (%s), seed %d, %s: %s"
                      % (rounds, level, name, seed, how, "; ".join(faults)))
            elif args.verbose:
                print("round %d: level %d, seed %d, %s: ok (coins %s, %d completed)"
                      % (rounds, level, seed, how, after.coins, len(after.completed())))
            if after is None:
                # Nothing more can be learnt from a folder the game cannot read.
                folders += 1
                data = os.path.join(scratch, "data-%d" % folders)
                after = read_state(game, data)
            state = after
    except SetupError as e:
        print("kill test setup: " + str(e))
        return 2
    finally:
        if not args.data_dir:
            shutil.rmtree(scratch, ignore_errors=True)
    print("%d rounds (%d killed mid-run), %d failed" % (rounds, kills, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
