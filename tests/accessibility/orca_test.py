# SPDX-FileCopyrightText: 2026 Tervanel developers <dev@tervanel.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the Orca screen reader speaks while a user fills in Tervanel's example with the keyboard
and presses "Calcular": the real program and the real Orca on a private X display and buses.

Orca runs without a speech server; its debug log records every utterance as a line
"SPEECH OUTPUT: '...'", which is what these tests read. Usage: orca_test.py PATH_TO_TERVANEL
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

from desktop import Desktop, DesktopError, wait_for

TERVANEL = None
WAIT = 60.0  # seconds; generous for a loaded machine, the waits poll
QUIET = 1.0  # seconds without a new utterance after which a step has been spoken in full

HERE = os.path.dirname(os.path.abspath(__file__))
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established'")

EXAMPLE_SENTENCE = ("La rigidez total del resorte es 34257.6 Nw/m; y la frecuencia natural es "
                    "de 2.08297280969584 Hz")
MASS_500_SENTENCE = ("La rigidez total del resorte es 34257.6 Nw/m; y la frecuencia natural es "
                     "de 1.86306751910545 Hz")


# CTest's SKIP_RETURN_CODE for this test.
SKIPPED = 77


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           stdout=subprocess.PIPE, check=False)
    return found.stdout.split()


class Orca:
    """Orca started with a throw-away profile, its log read as it grows."""

    def __init__(self, desktop):
        self.desktop = desktop
        prefs = os.path.join(desktop.home, "orca")
        os.makedirs(prefs)
        shutil.copy(os.path.join(HERE, "orca-customizations.py"), prefs)
        self.log = os.path.join(desktop.home, "orca-debug.log")
        self.process = desktop.start(
            [shutil.which("orca") or "orca", "-u", prefs, "--debug-file=" + self.log],
            {"SPEECHD_CMD": "/nonexistent"}, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.read = 0
        wait_for(lambda: "Screen reader on." in self.utterances(), WAIT, "Orca to start")
        self.read = len(self.utterances())

    def stop(self):
        # Orca ignores SIGTERM while it is idle.
        self.desktop.stop(self.process, signal.SIGKILL)

    def utterances(self):
        if self.process.poll() is not None:
            raise DesktopError("Orca ended with status %s" % self.process.returncode)
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return [match.group(1) for match in map(SPEECH.search, log) if match]

    def unread(self):
        """What Orca said since the last step; keys it echoes end in a blank and are left out."""
        return [u for u in self.utterances()[self.read:] if not u.endswith(" ")]

    def speech_of_step(self, checks):
        """Waits until every check that asks for something holds on what Orca said since the last
        step (or the wait runs out: the caller then says what is missing), then until Orca has
        been quiet for a while; returns all it said, marked read."""
        wanted = [check for check in checks if check.present]
        try:
            wait_for(lambda: all(check.holds(" | ".join(self.unread())) for check in wanted),
                     WAIT, "Orca to say %s" % wanted)
        except DesktopError:
            pass
        seen = len(self.utterances())
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < QUIET:
            time.sleep(0.1)
            if len(self.utterances()) != seen:
                seen = len(self.utterances())
                quiet_since = time.monotonic()
        utterances = self.utterances()
        spoken = [u for u in utterances[self.read:] if not u.endswith(" ")]
        self.read = len(utterances)
        return spoken


# What Orca must say at each step, as checks on everything it said then (its utterances joined
# by " | "). Orca's wording changes between versions: the role and state words it adds, how it
# splits a step into utterances, its punctuation. So the checks are on what matters: the name of
# the control reached, whole; its state where the step is about state; the result sentence and a
# fault's message in full; the order of the steps.
ADDED_WORDS = (r"(?:not )?selected|radio button|push button|button|text|entry|editable combo box|"
               r"combo box|label|panel|grouping|alert|dialog|frame|filler|window")
# After a name: its end, or one of Orca's own words; never the rest of a longer name.
NAME_ENDS = r"(?=[.,;]?(?:\s*\||\s*$|\s+(?:%s)\b))" % ADDED_WORDS
NUMBER_EDGE = r"[\w.,]"


class Check:
    def __init__(self, what, pattern, present=True):
        self.what, self.pattern, self.present = what, re.compile(pattern), present

    def holds(self, text):
        return bool(self.pattern.search(text)) == self.present

    def __repr__(self):
        return ("" if self.present else "no ") + self.what


def named(name):
    return Check("name %r" % name, re.escape(name) + NAME_ENDS)


def in_full(text):
    return Check("%r in full" % text, r"(?<![\w.])" + re.escape(text) + r"(?![\w])")


def mentions(words):
    return Check("mention of %r" % words, re.escape(words))


def value(number):
    return Check("value %s" % number, r"(?<!%s)%s(?!%s)" % (NUMBER_EDGE, re.escape(number),
                                                           NUMBER_EDGE))


def end_type(name, chosen=True):
    state = [Check("state selected", r"(?<!not )\bselected\b"),
             Check("state not selected", r"\bnot selected\b", present=False)]
    if not chosen:
        state = [Check("state not selected", r"\bnot selected\b")]
    return [named(name)] + state


def material(text):
    return [named(text), mentions("Material del resorte")]


def box(caption, unit, number=None):
    # Entered by Tab, a box that holds a number selects it, so typing replaces it; Orca reads the
    # number.
    return [named(caption), mentions(unit)] + ([value(number)] if number else [])


WINDOW_TITLE = "Tervanel V1.2 - Cálculo de la frecuencia natural."
WINDOW_OPENS = [mentions(WINDOW_TITLE)] + end_type("Extremos simples")
PROMPT = "Elija el material del resorte"
CALCULAR = [named("Calcular")]
CANCELAR = [named("Cancelar")]
RESULT = [named("Resultados"), in_full(EXAMPLE_SENTENCE)]

# Once round the window from the first end type, nothing chosen or typed yet.
TAB_ROUND = [
    ("Tab", material(PROMPT)),
    ("Tab", CALCULAR),
    ("Tab", CANCELAR),
    ("Tab", box("Número de Espiras:", "sin unidad")),
    ("Tab", box("Diámetro Medio:", "metros")),
    ("Tab", box("Diámetro del Redondo:", "metros")),
    ("Tab", box("Masa sobre eje delantero:", "kilogramos")),
    ("Tab", end_type("Extremos simples")),
]

# The example typed in, "Calcular" pressed: the result is spoken with no further key, and it is
# the stop after "Calcular". Then a mass of 0: the fault's message is spoken. The first end type
# is chosen from the start, so the first Down chooses the next.
THE_EXAMPLE = [
    ("Down", end_type("Extremos a Escuadra")),
    ("Down", end_type("Extremos a Escuadra y Aplanados")),
    ("Tab", material(PROMPT)),
    ("type:Aceros aleados", []),
    ("Tab", CALCULAR),
    ("Tab", CANCELAR),
    ("Tab", box("Número de Espiras:", "sin unidad")),
    ("type:8", []),
    ("Tab", box("Diámetro Medio:", "metros")),
    ("type:0.1", []),
    ("Tab", box("Diámetro del Redondo:", "metros")),
    ("type:0.012", []),
    ("Tab", box("Masa sobre eje delantero:", "kilogramos")),
    ("type:400", []),
    ("Tab", end_type("Extremos a Escuadra y Aplanados")),
    ("Tab", material("Aceros aleados")),
    ("Tab", CALCULAR),
    ("space", RESULT),
    ("Tab", CANCELAR),
    ("shift+Tab", RESULT),
    ("Tab", CANCELAR),
    ("Tab", box("Número de Espiras:", "sin unidad", "8")),
    ("Tab", box("Diámetro Medio:", "metros", "0.1")),
    ("Tab", box("Diámetro del Redondo:", "metros", "0.012")),
    ("Tab", box("Masa sobre eje delantero:", "kilogramos", "400")),
    ("type:0", []),
    ("Tab", end_type("Extremos a Escuadra y Aplanados")),
    ("Tab", material("Aceros aleados")),
    ("Tab", CALCULAR),
    ("space", [in_full("División por cero: la masa es 0."), named("Aceptar")]),
]

# After the fault the last sentence is stale, and its frame says so when the result is visited;
# the mass corrected, Enter on "Calcular" speaks the new sentence. (Orca 43 speaks no
# description of a label, not even for Where Am I; later ones do.) The message box closing gives the keyboard back to no
# window here, so the step "refocus" gives it to Tervanel's.
STALE_RESULT = [named("Resultados de los datos anteriores; pulse Calcular"),
                in_full(EXAMPLE_SENTENCE)]
FAULT_THEN_CORRECTION = [
    ("Return", []),
    ("refocus", [mentions(WINDOW_TITLE)] + CALCULAR),
    ("Tab", STALE_RESULT),
    ("shift+Tab", CALCULAR),
    ("shift+Tab", material("Aceros aleados")),
    ("shift+Tab", end_type("Extremos a Escuadra y Aplanados")),
    ("shift+Tab", box("Masa sobre eje delantero:", "kilogramos", "0")),
    ("type:500", []),
    ("Tab", end_type("Extremos a Escuadra y Aplanados")),
    ("Tab", material("Aceros aleados")),
    ("Tab", CALCULAR),
    ("Return", [named("Resultados"), in_full(MASS_500_SENTENCE)]),
]

RECORD = []


class OrcaSpeaks(unittest.TestCase):
    def setUp(self):
        self.desktop = Desktop().__enter__()
        self.addCleanup(self.desktop.close)
        self.orca = Orca(self.desktop)
        self.addCleanup(self.orca.stop)
        # Started after Orca, as on a desktop where the screen reader is already running: the
        # program learns from the accessibility bus that an assistive tool listens.
        program = self.desktop.start([TERVANEL], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(self.desktop.stop, program)
        self.window = wait_for(lambda: self.desktop.shown_window(program), WAIT,
                               "tervanel's window")
        # There is no window manager to give the new window the keyboard, nor to give it back
        # when a message box closes: the step "refocus" does.
        self.xdotool("windowfocus", "--sync", self.window)

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=self.desktop.env, capture_output=True,
                              text=True, timeout=WAIT)
        return done.stdout.split()

    def press(self, keys):
        if keys == "refocus":
            self.xdotool("windowfocus", "--sync", self.window)
        elif keys.startswith("type:"):
            self.xdotool("type", "--delay", "60", keys[len("type:"):])
        else:
            self.xdotool("key", "--delay", "60", *keys.split())

    def expect_spoken(self, checks, step):
        spoken = self.orca.speech_of_step(checks)
        RECORD.append((step, spoken))
        failed = [check for check in checks if not check.holds(" | ".join(spoken))]
        if failed:
            self.fail("%s: Orca did not say what it must (%s); it said %s"
                      % (step, ", ".join(map(repr, failed)), spoken))

    def walk(self, steps):
        for keys, expected in steps:
            self.press(keys)
            self.expect_spoken(expected, keys)

    def test_the_window_opening_and_a_tab_round(self):
        self.expect_spoken(WINDOW_OPENS, "window opens")
        self.walk(TAB_ROUND)

    def test_the_example_its_result_a_fault_and_a_correction(self):
        self.expect_spoken(WINDOW_OPENS, "window opens")
        self.walk(THE_EXAMPLE)
        self.walk(FAULT_THEN_CORRECTION)


def main():
    global TERVANEL
    if len(sys.argv) < 2:
        sys.exit("usage: orca_test.py PATH_TO_TERVANEL [unittest options]")
    TERVANEL = os.path.abspath(sys.argv.pop(1))
    # Orca refuses to start while any other Orca of the same user runs, on any display: the
    # user's own screen reader, or this test run by another build at the same time.
    others = other_orcas()
    if others:
        print("skipped: another Orca of this user is running (process %s), and Orca does not "
              "start beside it" % ", ".join(pid.decode() for pid in others))
        sys.exit(SKIPPED)
    try:
        unittest.main(verbosity=2)
    finally:
        for step, spoken in RECORD:
            print("%-20s %s" % (step, spoken))


if __name__ == "__main__":
    main()
