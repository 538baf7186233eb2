#!/usr/bin/env bash
# The Debian package as a user gets it: its fields and files, lintian's
# verdict, the AppStream entry, manual pages and icons as desktops read them,
# then installed with apt-get, the command-line tool started from /usr/bin on
# a fresh user folder, the desktop entry validated; removed again at the end,
# so the machine is left as it was.
#   tests/package/check-package.sh build/norvalis_2.0-1_amd64.deb
set -euo pipefail

deb=$(realpath "$1")
fail() { echo "pacchetto: $*" >&2; exit 1; }

# What the package must hold, and nothing else (no tests, benchmarks,
# libraries or data).
icon_sizes="16 32 48 64 128 256"
expected_files="./usr/bin/norvalis
./usr/bin/norvalis-cli
./usr/share/applications/norvalis.desktop
./usr/share/doc/norvalis/changelog.Debian.gz
./usr/share/doc/norvalis/copyright
$(for size in $icon_sizes; do echo "./usr/share/icons/hicolor/${size}x$size/apps/norvalis.png"; done)
./usr/share/icons/hicolor/scalable/apps/norvalis.svg
./usr/share/man/man1/norvalis-cli.1.gz
./usr/share/man/man1/norvalis.1.gz
./usr/share/metainfo/norvalis.metainfo.xml
./usr/share/norvalis/Avviso.mp3
./usr/share/norvalis/Guida.pdf"
expected_files=$(LC_ALL=C sort <<<"$expected_files")
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$files" = "$expected_files" ] || fail "contenuto inatteso:
$files"
[ "$(dpkg-deb -f "$deb" Package)" = norvalis ] || fail "nome del pacchetto"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architettura"
[[ "$(dpkg-deb -f "$deb" Version)" == 2.0-* ]] || fail "versione $(dpkg-deb -f "$deb" Version)"
for field in Maintainer Section Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "campo $field vuoto"
done
depends=$(dpkg-deb -f "$deb" Depends)
# From the programs' libraries (dpkg-shlibdeps) and what they load at run time.
for needed in libc6 libqt6core6 libqt6widgets6 libqt6multimedia6 libquazip1-qt6 libqt6svg6 \
        gstreamer1.0-plugins-good qt6-translations-l10n libical3 libqt6charts6; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends senza $needed: $depends"
done
# The .xlsx exports are written by libxlsxwriter.
[[ "$depends" == *libxlsxwriter4* ]] || fail "Depends senza libxlsxwriter4: $depends"

# Debian's own checks. Lintian's warnings are printed (the README says why
# each is left); an error fails the check.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian trova errori"

# The files as desktops and software centres read them, from the package
# itself: the AppStream entry, the compressed manual pages (roff without
# warnings), the changelog, the PNG icons at their sizes.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/norvalis.metainfo.xml" >"$unpacked/appstream.log" 2>&1 \
    || fail "metadati AppStream non validi: $(cat "$unpacked/appstream.log")"
for page in norvalis norvalis-cli; do
    gz="$unpacked/usr/share/man/man1/$page.1.gz"
    gzip -t "$gz" || fail "$page.1.gz non è un file gzip"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$gz" 2>&1 >/dev/null) || fail "man $page"
    [ -z "$warnings" ] || fail "pagina di manuale $page: $warnings"
done
zcat "$unpacked/usr/share/doc/norvalis/changelog.Debian.gz" | head -n 1 |
    grep -q "^norvalis ($(dpkg-deb -f "$deb" Version)) " || fail "changelog.Debian senza la versione del pacchetto"
for size in $icon_sizes; do
    file -b "$unpacked/usr/share/icons/hicolor/${size}x$size/apps/norvalis.png" | grep -q "^PNG image data, $size x $size," \
        || fail "icona PNG ${size}x$size"
done
# norvalis-cli's page has a paragraph for every command its --help lists.
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$unpacked/usr/share/man/man1/norvalis-cli.1.gz" 2>/dev/null)
commands=$(cd "$unpacked" && env -u NORVALIS_DATA_DIR usr/bin/norvalis-cli --help | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\?$/\1/p' | sort -u)
[ -n "$commands" ] || fail "norvalis-cli --help non elenca comandi"
for command in $commands; do
    grep -Eq "^ +$command( |$)" <<<"$page" || fail "la pagina di manuale di norvalis-cli non descrive $command"
done
rm -rf "$unpacked"
trap - EXIT

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "Prova d'installazione del pacchetto saltata: servono i permessi di root o sudo senza password."
        exit 0
    fi
    sudo=(sudo -n)
fi
if dpkg-query -W -f='${db:Status-Status}' norvalis 2>/dev/null | grep -qx installed; then
    echo "Prova d'installazione del pacchetto saltata: norvalis è già installato su questa macchina."
    exit 0
fi

home=$(mktemp -d)
cleanup() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive dpkg --purge norvalis >/dev/null 2>&1 || true
    rm -rf "$home"
}
trap cleanup EXIT
if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
        >"$home/apt.log" 2>&1; then
    cat "$home/apt.log" >&2
    fail "apt-get install non riuscito"
fi
rm "$home/apt.log"

for program in /usr/bin/norvalis /usr/bin/norvalis-cli; do
    ! ldd "$program" | grep -q 'not found' || fail "$program: librerie mancanti"
done
# The tool from its installed place, on a user without any Norvalis folder:
# the help touches nothing, the first command makes the user's data folder
# with the first-access password file.
help=$(cd "$home" && env -u NORVALIS_DATA_DIR -u XDG_DATA_HOME HOME="$home" /usr/bin/norvalis-cli --help) \
    || fail "norvalis-cli --help"
[[ "$help" == "Uso: norvalis-cli"* ]] || fail "norvalis-cli --help: $help"
[ ! -e "$home/.local" ] || fail "norvalis-cli --help ha scritto in $home"
(cd "$home" && env -u NORVALIS_DATA_DIR -u XDG_DATA_HOME HOME="$home" /usr/bin/norvalis-cli search members) \
    || fail "norvalis-cli search members"
for file in unins000.dll Tesserati.pro; do
    [ -f "$home/.local/share/Norvalis/$file" ] || fail "manca $file nella cartella dei dati dell'utente"
done
[ ! -e /usr/bin/Tesserati.pro ] || fail "dati scritti in /usr/bin"
desktop-file-validate /usr/share/applications/norvalis.desktop || fail "voce del menu non valida"

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive dpkg --purge norvalis >/dev/null || fail "rimozione non riuscita"
[ ! -e /usr/bin/norvalis ] || fail "/usr/bin/norvalis resta dopo la rimozione"
echo "Pacchetto $(basename "$deb"): contenuto, installazione, norvalis-cli e voce del menu verificati."
