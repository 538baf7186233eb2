#!/usr/bin/python3
"""Reads the program's controls through the desktop's accessibility bus (AT-SPI),
as a screen reader does, and counts for each window how many controls the
keyboard reaches, how many of them have a name and how many a name no other
control of the window shares.

Run inside a D-Bus session on an X server (see atspi_names.sh):
    atspi_names.py PROGRAM CLI DATA_DIR [--measure]
Fails when a control of the login window, of the member screen or of the
windows it opens (statistics, labels, a member's shifts, the erase) has no
name or shares its name (exit 1), or when the program cannot start (exit 3); --measure prints the figures of the other screens too and
fails on nothing.
"""

import os
import subprocess
import sys
import time
from collections import Counter

import pyatspi
from gi.repository import Atspi, GLib

PASSWORD = "ravenquillotto"


def wait_for(what, probe, seconds=30.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under us while a window opens
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit("non trovato entro %d s: %s" % (seconds, what))


def walk(node, into_lists=True):
    """`node` and what lies under it; without the items of a drop-down's
    list and of other lists when `into_lists` is false: a screen reader
    reaches them through their list, which is the control."""
    yield node
    if not into_lists and node.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
                                             pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for child in node:
        if child is not None:
            yield from walk(child, into_lists)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


class Program:
    def __init__(self, program, data):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([program, "--data-dir", data], env=env)
        self.app = wait_for("il programma sul bus", self._find_app)

    def _find_app(self):
        if self.process.poll() is not None:
            print("il programma si è chiuso all'avvio (%d)" % self.process.returncode)
            sys.exit(3)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def window(self, title, exact=False):
        """The shown window whose title holds `title` (or is `title`, blanks aside)."""

        def probe():
            for w in self.app:
                name = (w.name or "").strip() if w is not None else ""
                if (name == title if exact else title in name) and showing(w):
                    return w
            return None

        return wait_for("la finestra " + title, probe)

    @staticmethod
    def control(window, name, role=None):
        def probe():
            for node in walk(window):
                if node.name == name and showing(node) and (role is None or node.getRole() == role):
                    return node
            return None

        return wait_for("il comando " + name, probe)

    def press(self, window, name):
        button = self.control(window, name, pyatspi.ROLE_PUSH_BUTTON)
        # A button that opens a modal window answers when that window closes:
        # the reply times out, and the window is open all the same (the
        # caller waits for it). The wait for the reply is short here: the
        # library's own, for a program started moments ago, is 15 s.
        Atspi.set_timeout(1500, 1500)
        try:
            button.queryAction().doAction(0)
        except GLib.Error:
            pass
        finally:
            Atspi.set_timeout(800, 15000)  # the library's defaults

    def login(self):
        login = self.window("Accesso")
        field = wait_for(
            "il campo della password",
            lambda: next(n for n in walk(login) if n.getRole() in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)),
        )
        field.queryEditableText().setTextContents(PASSWORD)
        self.press(login, "OK")
        return self.window("Norvalis 2.0", exact=True)


def spoken_name(node):
    """What a screen reader calls a control. A drop-down's name is its chosen
    item; its label comes through the "labelled by" relation. A row of tabs
    is named by its chosen tab too; the group it belongs to is the widget
    that holds it."""
    if node.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
        holder = node.parent
        return ((holder.name if holder is not None else "") or "").strip()
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
                return (relation.getTarget(0).name or "").strip()
        return ""
    return (node.name or "").strip()


def figures(window):
    """(focusable, named, unique) over the controls of `window` that are shown,
    and the names that are missing or shared."""
    controls = [n for n in walk(window, into_lists=False) if n is not window and n.getState().contains(pyatspi.STATE_FOCUSABLE)
                and showing(n)]
    names = [spoken_name(n) for n in controls]
    counts = Counter(name for name in names if name)
    named = sum(1 for name in names if name)
    unique = sum(1 for name in names if name and counts[name] == 1)
    faults = ["%s senza nome" % n.getRoleName() for n, name in zip(controls, names) if not name]
    faults += ['"%s" per %d comandi' % (name, c) for name, c in counts.items() if c > 1]
    return len(controls), named, unique, faults


def main():
    program, cli, data = sys.argv[1:4]
    measure = "--measure" in sys.argv[4:]
    subprocess.run([cli, "init-password", data], check=True, stdout=subprocess.DEVNULL)
    # A stored member, whose data the erase window offers to remove.
    subprocess.run([cli, "--data-dir", data, "put", "Tesserati.pro"], check=True, stdout=subprocess.DEVNULL,
                   input=b'{"Tesserato": "Rossi Mario", "IndirizzoRes": "Via Roma 1", "ComuneRes": "Lodi"}\n')

    def login_window(p):
        return p.window("Accesso")

    def menu(p):
        return p.login()

    def members(p):
        p.press(p.login(), "ARCHIVIO SOCI")
        return p.window("Archivio Soci")

    def deadlines(p):
        p.press(p.login(), "SCADENZARIO PAGAMENTI")
        start = p.window("Scadenzario pagamenti")
        p.press(start, "Apri")
        return p.window("Scadenzario pagamenti anno")

    def daily(p):
        p.press(p.login(), "CALENDARIO TURNI")
        chooser = p.window("Calendario Turni")
        buttons = [n for n in walk(chooser) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)
                   and (n.name or "").startswith("Apri")]
        buttons[0].queryAction().doAction(0)  # the daily tables' "Apri" comes first
        return p.window("Programmazione turni anno")

    def from_members(button, title):
        def reach(p):
            screen = members(p)
            p.press(screen, "Primo")  # the stored member, not a new blank record
            time.sleep(0.5)
            p.press(screen, button)
            return p.window(title)
        return reach

    def statistics(p):
        main_menu = p.login()
        p.press(main_menu, "Statistiche del registro e delle scadenze.")
        return p.window("Statistiche")

    screens = [("finestra di accesso", login_window, True), ("menu principale", menu, False),
               ("archivio soci", members, True), ("scadenzario", deadlines, False),
               ("turni giornalieri", daily, False), ("statistiche", statistics, True),
               ("etichette", from_members("Etichette", "Stampa etichette"), True),
               ("turni del socio", from_members("Turni", "Turni del socio"), True),
               ("cancella dati", from_members("Cancella dati personali", "Cancella dati personali"), True)]
    failed = False
    for title, reach, required in screens:
        if not (required or measure):
            continue
        started = time.monotonic()
        p = Program(program, data)
        try:
            window = reach(p)
            reached = time.monotonic() - started
            time.sleep(0.5)  # the tree settles once the window is laid out
            focusable, named, unique, faults = figures(window)
        finally:
            p.stop()
        print("%-20s comandi %3d, con nome %3d, con nome unico %3d (raggiunta in %.1f s)" % (
            title, focusable, named, unique, reached))
        if required and faults:
            failed = True
            for fault in faults:
                print("    " + fault)
    sys.exit(1 if failed and not measure else 0)


if __name__ == "__main__":
    main()
