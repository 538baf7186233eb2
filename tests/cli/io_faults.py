#!/usr/bin/env python3
"""The writing commands of norvalis-cli with one system call failing at a time.

Each command runs once cleanly under `strace -f -y`, which lists the calls
that touch the data folder (opens, folder listings, reads, writes, syncs,
renames, unlinks); the command then runs again on a fresh copy of the same
folder once for each such call, with that call (the N-th of its kind in the
program's thread) failing with EIO. The folders are compared as the next
program finds them (journals left beside archives finished), zips by their
entries. After every faulted run each file of the
folder must be wholly as before or wholly as after the clean run, a run that
exits 0 must leave the folder as the clean run does, a failure must say
something on standard error, and a command that changes files must not exit
0 having changed nothing.

Usage: io_faults.py NORVALIS_CLI
  NORVALIS_FAULTS_ALL=1        every call, not a sample
  NORVALIS_FAULTS_SAMPLE=K     at most K calls per command (default 40)
  NORVALIS_FAULTS_SEQUENCE=S   the number that starts the sample's random sequence
                               (default: a new one, printed)
  NORVALIS_FAULTS_ONLY=C:S:N   one faulted run: command C, syscall S, call N
  NORVALIS_FAULTS_JOBS=J       runs at once (default 2)
"""

import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

SYSCALLS = [
    "openat", "getdents64", "read", "pread64", "write", "pwrite64", "fsync", "fdatasync",
    "rename", "renameat", "renameat2", "unlink", "unlinkat",
]
# Calls whose first argument is a descriptor: only its path counts (a read's
# buffer may hold text that looks like a path).
BY_DESCRIPTOR = {"getdents64", "read", "pread64", "write", "pwrite64", "fsync", "fdatasync"}

TODAY = ["--today", "07/03/2026", "--now", "10:15:00"]

# The commands, each with its arguments (DATA and OUT stand for the data
# folder and a folder beside it), its standard input and, for some, how its
# folder differs from the common one (PREPARE).
COMMANDS = [
    ("put-overwrite", ["put", "Tesserati.pro", "--pos", "1"],
     '{"Tesserato": "Bianchi Luca", "DataRil": "01/02/2026", "DataScade": "31/12/2026"}\n'),
    ("put-append", ["put", "2026.sca"],
     '{"Giorno": "12", "Mese": "marzo", "Anno": "2026", "Data": "12/03/2026", "Pagatore": "Verdi Anna"}\n'),
    ("export-members", ["export", "members"], ""),
    ("export-deadlines", ["export", "deadlines", "2026"], ""),
    ("export-imminent", ["export", "imminent"], ""),
    ("export-day", ["export", "day", "10/03/2026"], ""),
    ("export-month", ["export", "month", "10/03/2026"], ""),
    ("export-hours", ["export", "hours"], ""),
    ("export-daily", ["export", "daily", "2026"], ""),
    ("import-members", ["import", "members", "DATA/soci.csv"], ""),
    ("restore", ["restore", "DATA/Backup/copia.zip"], ""),
    ("backup", ["backup"], ""),
    ("erase-member", ["erase", "member", "5", "--yes"], ""),
    ("init-password", ["init-password", "DATA"], ""),
    ("init-password-new", ["init-password", "DATA/Nuova"], ""),
    # A killed overwrite left its journal: opening the archive finishes it first.
    ("put-after-journal", ["put", "Tesserati.pro"], '{"Tesserato": "Gialli Rita"}\n', "journal"),
]

MEMBERS = 120

CSV = ("Cognome e nome Socio;Data di rilascio;Data di scadenza;Comune di residenza\n"
       "Rossi Mario;01/01/2026;31/12/2026;00100 Roma RM\n"
       "Neri Carla;02/01/2026;02/01/2027;\n")

CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(.*)$")
UNFINISHED = re.compile(r"^(\d+)\s+(\w+)\((.*)\s+<unfinished \.\.\.>$")
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
DESCRIPTOR = re.compile(r"^-?\d+<([^>]*)>")


class Runner:
    def __init__(self, cli, work):
        self.cli = cli
        self.work = work
        self.strace = shutil.which("strace")
        if not self.strace:
            sys.exit("io_faults: strace is not installed (./build.sh test installs it)")

    def cli_args(self, data, out, args):
        subst = [a.replace("DATA", data).replace("OUT", out) for a in args]
        return [self.cli, "--data-dir", data] + TODAY + subst

    def run(self, data, out, args, stdin, strace=None):
        cmd = self.cli_args(data, out, args)
        if strace:
            cmd = [self.strace, "-f", "-qq", "-y"] + strace + ["--"] + cmd
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        p = subprocess.run(cmd, input=stdin.encode(), capture_output=True, env=env, cwd=out, timeout=60)
        return p.returncode, p.stdout, p.stderr


def inside(path, data):
    return path == data or path.startswith(data + "/")


def unescape(s):
    return s.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode(
        "utf-8", "replace")


def call_paths(name, args, data):
    """The paths inside `data` that a traced call works on."""
    paths = []
    if name in BY_DESCRIPTOR:
        m = DESCRIPTOR.match(args)
        if m:
            paths.append(unescape(m.group(1)))
    else:
        dirs = re.findall(r"(?:^|, )-?\d+<([^>]*)>", args)
        for q in QUOTED.findall(args):
            q = unescape(q)
            if not q.startswith("/") and dirs:
                q = unescape(dirs[0]) + "/" + q
            paths.append(os.path.normpath(q))
        for d in dirs:
            paths.append(unescape(d))
    return [p for p in paths if inside(p, data)]


def stable_name(path):
    """A path with the random part of a temporary file's name taken out: an
    unnamed file (O_TMPFILE, "#inode") or a name with six random letters
    added before it is renamed over the file."""
    path = re.sub(r"#\d+$", "#", path)
    return re.sub(r"\.[A-Za-z0-9]{6}$", ".XXXXXX", path)


def candidates(log, data):
    """(syscall, N, path) for every call on the data folder, N counted per
    syscall among the calls of the first process, and the other processes or
    threads seen."""
    counts = {}
    found = []
    main = None
    others = set()
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = CALL.match(line) or UNFINISHED.match(line)
            if not m:
                continue
            pid, name, args = m.group(1), m.group(2), m.group(3)
            if main is None:
                main = pid
            if pid != main:
                if call_paths(name, args, data):
                    others.add(pid)
                continue
            if name not in SYSCALLS:
                continue
            counts[name] = counts.get(name, 0) + 1
            paths = call_paths(name, args, data)
            if paths:
                found.append((name, counts[name], stable_name(os.path.relpath(paths[0], data))))
    return found, others


def file_state(root):
    """Every file and folder below `root` by relative path. A zip counts by
    the names and contents of its entries (their dates come from the clock);
    one that does not open counts by its bytes. The lock names its holder."""
    state = {}
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel != ".":
            state[rel + "/"] = b""
        for name in filenames:
            path = os.path.join(dirpath, name)
            key = os.path.normpath(os.path.join(rel, name))
            if key == "Norvalis.lock":
                continue
            with open(path, "rb") as f:
                content = f.read()
            if name.endswith(".zip"):
                try:
                    with zipfile.ZipFile(path) as z:
                        content = ("zip", tuple((i.filename, z.read(i)) for i in z.infolist()))
                except (zipfile.BadZipFile, OSError, EOFError):
                    pass
            state[key] = content
    return state


def settle(runner, data, out):
    """What the next program finds: opening an archive finishes or throws
    away the write its journal describes."""
    for dirpath, _, filenames in os.walk(data):
        for name in filenames:
            if name.endswith(".journal"):
                archive = os.path.join(dirpath, name[: -len(".journal")])
                kind = "weekly" if archive.endswith(".set") else None
                args = ["dump", archive] + (["--kind", kind] if kind else [])
                runner.run(data, out, args, "")


def make_fixture(runner, root):
    data = os.path.join(root, "data")
    out = os.path.join(root, "out")
    os.makedirs(out)
    os.makedirs(os.path.join(data, "Documenti_Allegati", "moduli"))

    def put(file, lines, *extra):
        rc, _, err = runner.run(data, out, ["put", file] + list(extra), "".join(l + "\n" for l in lines))
        if rc != 0:
            sys.exit("io_faults: the fixture's put %s failed: %s" % (file, err.decode(errors="replace")))

    def must(args):
        rc, _, err = runner.run(data, out, args, "")
        if rc != 0:
            sys.exit("io_faults: the fixture's %s failed: %s" % (" ".join(args), err.decode(errors="replace")))

    must(["init-password", "DATA"])
    # Enough members that the archive is read in more than one piece.
    with open(os.path.join(out, "molti.csv"), "w", encoding="utf-8") as f:
        f.write("Cognome e nome Socio;Data di rilascio;Data di scadenza\n")
        for i in range(MEMBERS):
            f.write("Socio %03d;01/01/2026;%02d/03/2026\n" % (i, 1 + i % 28))
    must(["import", "members", "OUT/molti.csv"])
    os.remove(os.path.join(out, "molti.csv"))
    # A member with a photo, an attachment of his own and one a record of
    # the working hours names too (which the erase keeps), for the erase.
    put("Tesserati.pro", ['{"Tesserato": "Neri Carlo", "CodFisc": "NRECRL80A01H501Z", "File01": "neri.pdf", '
                          '"File02": "turni.pdf"}'], "--pos", "5")
    with open(os.path.join(data, "5.jpg"), "wb") as f:
        f.write(b"\xff\xd8\xff\xe0foto\xff\xd9")
    for name in ("neri.pdf", "turni.pdf"):
        with open(os.path.join(data, "Documenti_Allegati", name), "wb") as f:
            f.write(b"%PDF-1.4 " + name.encode() + b"\n")
    put("2026.sca", [
        '{"Giorno": "10", "Mese": "marzo", "Anno": "2026", "Data": "10/03/2026", "Pagatore": "Rossi Mario"}',
        '{"Giorno": "2", "Mese": "aprile", "Anno": "2026", "Data": "02/04/2026", "Pagatore": "Verdi Anna"}',
    ])
    put("Orari.pro", ['{"Nome": "Bruni Paolo", "Periodo": "marzo", "Sede": "Centro", "File01": "turni.pdf"}'])
    put("2026.ore", ['{"Nome": "Bruni Paolo", "Data": "10/03/2026", "Sede": "Centro"}'])
    with open(os.path.join(data, "Tesserini.ini"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write("[Norvalis]\nOrganizzazione=Circolo di prova\n")
    with open(os.path.join(data, "Logo.jpg"), "wb") as f:
        f.write(b"\xff\xd8\xff\xe0logo\xff\xd9")
    with open(os.path.join(data, "Documenti_Allegati", "moduli", "iscrizione.txt"), "wb") as f:
        f.write(b"modulo\n")
    # Exports of an earlier day, which a new export replaces whole.
    for sheet in ("Tesserati.xls", "Orari_Lavoro.xls", "Scadenze_Imminenti.xls"):
        with open(os.path.join(data, sheet), "wb") as f:
            f.write(b"foglio di ieri\n")
    # An attachment read and written in more than one piece.
    with open(os.path.join(data, "Documenti_Allegati", "statuto.pdf"), "wb") as f:
        f.write(random.Random(7).randbytes(300 * 1024))
    # The list to import and the copy to restore lie in the data folder too,
    # so that their reads fail as well.
    with open(os.path.join(data, "soci.csv"), "w", encoding="utf-8") as f:
        f.write(CSV)
    # The copy to restore holds the folder with another member and without the logo.
    must(["backup", "--out", "OUT/copia-base.zip"])
    os.makedirs(os.path.join(data, "Backup"), exist_ok=True)
    with zipfile.ZipFile(os.path.join(out, "copia-base.zip")) as src, \
            zipfile.ZipFile(os.path.join(data, "Backup", "copia.zip"), "w", zipfile.ZIP_DEFLATED) as dst:
        for info in src.infolist():
            if info.filename == "Logo.jpg":
                continue
            content = src.read(info)
            if info.filename == "Tesserati.pro":
                content = content[: len(content) // 2]
            dst.writestr(info, content)
    os.remove(os.path.join(out, "copia-base.zip"))
    return data, out


def leave_journal(data):
    """The first member's record torn by a killed overwrite (its first half
    new, its second half old) and the complete journal of that overwrite
    beside the archive."""
    path = os.path.join(data, "Tesserati.pro")
    with open(path, "rb") as f:
        archive = bytearray(f.read())
    size = len(archive) // MEMBERS
    half = size // 2
    # Another member's record, its second half differing from the first's too.
    record = bytes(archive[size: size + half]) + bytes(archive[size + half: 2 * size]).replace(b"\0", b" ")
    body = b"NVJOURN1" + struct.pack("<qI", 0, size) + record
    with open(path + ".journal", "wb") as f:
        f.write(body + hashlib.sha256(body).digest())
    archive[:half] = record[:half]
    with open(path, "wb") as f:
        f.write(archive)


PREPARE = {"journal": leave_journal}


def fresh_copy(template, work, tag):
    root = tempfile.mkdtemp(prefix=tag + "-", dir=work)
    shutil.copytree(os.path.join(template, "data"), os.path.join(root, "data"), symlinks=True)
    shutil.copytree(os.path.join(template, "out"), os.path.join(root, "out"), symlinks=True)
    return root, os.path.join(root, "data"), os.path.join(root, "out")


def describe(value):
    if value is None:
        return "missing"
    if isinstance(value, tuple):
        return "zip of %d entries" % len(value[1])
    return "%d bytes" % len(value)


def judge(before, after, state, rc, err, changes):
    problems = []
    if rc < 0 or rc > 2:
        problems.append("exit status %d" % rc)
    if rc != 0 and not err.strip():
        problems.append("exit %d with nothing on stderr" % rc)
    for key in sorted(set(before) | set(after) | set(state)):
        now = state.get(key)
        if now != before.get(key) and now != after.get(key):
            problems.append("%s is neither as before (%s) nor as after (%s): %s" % (
                key, describe(before.get(key)), describe(after.get(key)), describe(now)))
    if rc == 0:
        if changes and state == before:
            problems.append("exit 0 and nothing written")
        elif state != after:
            differ = sorted(k for k in set(after) | set(state) if state.get(k) != after.get(k))
            problems.append("exit 0 with %s not as a clean run leaves it" % ", ".join(differ))
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = os.path.abspath(sys.argv[1])
    every = os.environ.get("NORVALIS_FAULTS_ALL") == "1"
    sample = int(os.environ.get("NORVALIS_FAULTS_SAMPLE", "40"))
    sequence = int(os.environ.get("NORVALIS_FAULTS_SEQUENCE") or random.SystemRandom().randrange(1, 10**9))
    only = os.environ.get("NORVALIS_FAULTS_ONLY")
    jobs = int(os.environ.get("NORVALIS_FAULTS_JOBS", "2"))
    started = time.monotonic()
    print("io_faults: random sequence %d (NORVALIS_FAULTS_SEQUENCE=%d replays this sample)" % (sequence, sequence), flush=True)

    work = tempfile.mkdtemp(prefix="norvalis-io-faults-")
    try:
        runner = Runner(cli, work)
        templates = {None: os.path.join(work, "template")}
        make_fixture(runner, templates[None])
        for key, prepare in PREPARE.items():
            templates[key] = os.path.join(work, "template-" + key)
            shutil.copytree(templates[None], templates[key], symlinks=True)
            prepare(os.path.join(templates[key], "data"))
        # Each folder as the next program finds it, journals finished.
        befores = {}
        for key, template in templates.items():
            root, data, out = fresh_copy(template, work, "before")
            settle(runner, data, out)
            befores[key] = file_state(data)
            shutil.rmtree(root)
        rng = random.Random(sequence)
        trace = ["-e", "trace=" + ",".join(SYSCALLS), "-s", "0"]

        plan = []
        cleans = {}
        for name, args, stdin, *prepared in COMMANDS:
            key = prepared[0] if prepared else None
            template = templates[key]
            if only and only.split(":")[0] != name:
                continue
            calls = []
            for attempt in range(2):
                root, data, out = fresh_copy(template, work, name)
                log = os.path.join(root, "trace.log")
                rc, _, err = runner.run(data, out, args, stdin, ["-o", log] + trace)
                if rc != 0:
                    print("FAIL %s: the clean run exits %d: %s" % (name, rc, err.decode(errors="replace")))
                    return 1
                found, others = candidates(log, data)
                if others:
                    print("note %s: other threads touch the data folder: %s" % (name, sorted(others)))
                if attempt == 0:
                    calls = found
                    settle(runner, data, out)
                    after = file_state(data)
                elif found != calls:
                    print("FAIL %s: two clean runs trace differently" % name)
                    return 1
                elif settle(runner, data, out) or file_state(data) != after:
                    print("FAIL %s: two clean runs leave different folders" % name)
                    return 1
                shutil.rmtree(root)
            cleans[name] = (template, befores[key], after)
            chosen = calls
            if only:
                _, syscall, n = only.split(":")
                chosen = [c for c in calls if c[0] == syscall and c[1] == int(n)]
            elif not every and len(calls) > sample:
                chosen = sorted(rng.sample(calls, sample), key=calls.index)
            print("%s: %d calls on the data folder, %d faulted" % (name, len(calls), len(chosen)), flush=True)
            plan += [(name, args, stdin, c) for c in chosen]

        def faulted(item):
            name, args, stdin, (syscall, n, path) = item
            template, before, after = cleans[name]
            root, data, out = fresh_copy(template, work, name)
            log = os.path.join(root, "trace.log")
            rc, _, err = runner.run(data, out, args, stdin,
                                    ["-o", log, "-e", "trace=" + syscall, "-s", "0",
                                     "-e", "inject=%s:error=EIO:when=%d" % (syscall, n)])
            problems = []
            with open(log, encoding="utf-8", errors="replace") as f:
                hit = [l for l in f if l.rstrip().endswith("(INJECTED)")]
            hit_paths = []
            for line in hit:
                m = CALL.match(line)
                if m:
                    hit_paths += [stable_name(os.path.relpath(p, data)) for p in call_paths(m.group(2), m.group(3), data)]
            if path not in hit_paths:
                problems.append("the failing call was not the one on %s (%s)" % (path, "".join(hit).strip()))
            settle(runner, data, out)
            problems += judge(before, after, file_state(data), rc, err, after != before)
            shutil.rmtree(root)
            return item, rc, err, problems

        failures = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for (name, _, _, (syscall, n, path)), rc, err, problems in pool.map(faulted, plan):
                if problems:
                    failures += 1
                    print("FAIL %s:%s:%d (%s), exit %d, stderr: %s" % (
                        name, syscall, n, path, rc, err.decode(errors="replace").strip()))
                    for p in problems:
                        print("    " + p)
        print("io_faults: %d faulted runs, %d failed, %.1f s (sequence %d)" % (
            len(plan), failures, time.monotonic() - started, sequence))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
