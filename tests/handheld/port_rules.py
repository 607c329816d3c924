#!/usr/bin/env python3
"""Checks the PortMaster port (quadrille.zip) against PortMaster's packaging rules.

    port_rules.py ZIP

The rules, as PortMaster's packaging guide and its release checks state them: the port's name
(lower-case letters, digits, dots and underscores, starting with a letter or digit) names the zip,
the port folder and port.json's "name"; at the top only the launch scripts (capitalised, ending
in .sh: one for each computer, each a Ports menu entry of its own, as PortMaster's ports with
several scripts list them) and the port folder, which port.json's "items" list; port.json of
format 2 with the fields PortMaster reads and nothing else; README.md, screenshot.png (at least
640 x 480), cover.png and gameinfo.xml (a gameList with a game for each script, naming it and
an image in the zip) in the port folder, no script inside it; the program for each architecture
port.json names and its libraries, built for that processor; the licences; and launch scripts of
PortMaster's template shape, each naming itself in its PORTMASTER line and choosing its computer,
alike in every other line.
Prints PASS or FAIL for each rule; exits 1 when any failed.
"""
import json
import re
import stat
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

PORT = "quadrille"
# The launch scripts, and the computer each chooses.
SCRIPTS = {"Quadrille.sh": "classic", "Quadrille - Strong Computer.sh": "strong"}
ARCHES = {"aarch64": (183, None), "armhf": (40, 0x400)}  # ELF machine, float-ABI flag
ROOT_FIELDS = {"version", "name", "items", "items_opt", "attr"}
ATTR_FIELDS = {"title", "desc", "inst", "genres", "porter", "image", "rtr", "exp", "runtime",
               "reqs", "arch"}
GENRES = {"action", "adventure", "arcade", "casino/card", "fps", "platformer", "puzzle", "racing",
          "rhythm", "rpg", "simulation", "sports", "strategy", "visual novel", "other"}
GAMEINFO_TAGS = {"path", "name", "image", "desc", "releasedate", "developer", "publisher", "genre",
                 "players"}

# The launch script's shape: what PortMaster's template does, in this order.
SCRIPT_STEPS = [
    ("finds PortMaster's control folder", r'controlfolder="/opt/system/Tools/PortMaster"'),
    ("sources control.txt", r'source "\$controlfolder/control\.txt"'),
    ("sources the firmware's mod_ file",
     r'\[ -f "\$\{controlfolder\}/mod_\$\{CFW_NAME\}\.txt" \] && source '
     r'"\$\{controlfolder\}/mod_\$\{CFW_NAME\}\.txt"'),
    ("calls get_controls", r'^get_controls$'),
    ("sets GAMEDIR to the port folder", r'^GAMEDIR="/\$directory/ports/' + PORT + r'"$'),
    ("writes log.txt", r'exec > >\(tee "\$GAMEDIR/log\.txt"\) 2>&1'),
    ("puts libs.${DEVICE_ARCH} on LD_LIBRARY_PATH",
     r'export LD_LIBRARY_PATH="\$GAMEDIR/libs\.\$\{DEVICE_ARCH\}'),
    ("hands SDL the device's pad mapping",
     r'^export SDL_GAMECONTROLLERCONFIG="\$sdl_controllerconfig"$'),
    ("starts gptokeyb for the exit hotkey alone",
     r'^\$GPTOKEYB "' + PORT + r'\.\$\{DEVICE_ARCH\}" &$'),
    ("calls pm_platform_helper with the program",
     r'^pm_platform_helper "\$GAMEDIR/' + PORT + r'\.\$\{DEVICE_ARCH\}"$'),
    ("runs the program for ${DEVICE_ARCH}", r'^"\$GAMEDIR/' + PORT + r'\.\$\{DEVICE_ARCH\}"$'),
    ("calls pm_finish after the game", r'^pm_finish$'),
]

failures = 0


def check(ok, rule, detail=""):
    global failures
    if ok:
        print(f"PASS: {rule}")
    else:
        failures += 1
        print(f"FAIL: {rule}{': ' + detail if detail else ''}")


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def elf_machine(data):
    """(machine, e_flags) of a little-endian ELF file, or None."""
    if data[:4] != b"\x7fELF" or data[5] != 1:
        return None
    machine = struct.unpack_from("<H", data, 18)[0]
    flags_at = 48 if data[4] == 2 else 36
    return machine, struct.unpack_from("<I", data, flags_at)[0]


def script_rules(name, text):
    lines = [line.strip() for line in text.splitlines()]
    code = [line for line in lines if line and not line.startswith("#")]
    check(text.startswith("#!/bin/bash\n"), f"{name} starts with #!/bin/bash")
    check(lines[1:2] == [f"# PORTMASTER: {PORT}.zip, {name}"],
          f"{name} names the zip and itself in its PORTMASTER line", (lines[1:2] or [""])[0])
    computers = [line for line in code if line.startswith("export QUADRILLE_COMPUTER=")]
    check(computers == [f"export QUADRILLE_COMPUTER={SCRIPTS[name]}"],
          f"{name} chooses the {SCRIPTS[name]} computer, once", str(computers))
    at = 0
    for rule, pattern in SCRIPT_STEPS:
        found = next((i for i in range(at, len(code)) if re.search(pattern, code[i])), None)
        check(found is not None, f"{name} {rule}", "missing or out of order")
        if found is not None:
            at = found + 1
    gptokeyb = [line for line in code if "$GPTOKEYB" in line]
    check(all(" -c" not in line and "xbox360" not in line for line in gptokeyb),
          f"{name}: gptokeyb maps no buttons (the game reads the pad)")
    # PORT_32BIT only inside the test for the 32-bit system.
    body = "\n".join(code)
    guarded = re.search(r'if \[ "\$DEVICE_ARCH" = "armhf" \]; then\s*export PORT_32BIT="Y"\s*fi',
                        body)
    check(guarded is not None and body.count("PORT_32BIT") == 1,
          f"{name}: PORT_32BIT is set only for the armhf program")
    check(not re.search(r"mkdir|bind_directories|XDG_CONFIG_HOME|conf/", body),
          f"{name}: no save folder (the game writes nothing)")


def without_choice(text):
    """A script's lines but its PORTMASTER line and its choice of computer."""
    return [line for line in text.splitlines()
            if not line.startswith(("# PORTMASTER:", "export QUADRILLE_COMPUTER="))]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    check(re.fullmatch(r"[a-z0-9][a-z0-9._]*", PORT) is not None and
          path.rsplit("/", 1)[-1] == PORT + ".zip", f"the zip is named {PORT}.zip")
    with zipfile.ZipFile(path) as zf:
        infos = {info.filename: info for info in zf.infolist() if not info.is_dir()}
        names = set(infos)
        top = {name.split("/")[0] + ("/" if "/" in name else "") for name in names}
        check(top == set(SCRIPTS) | {PORT + "/"},
              "only the scripts and the port folder at the top", ", ".join(sorted(top)))
        for script in SCRIPTS:
            check(re.fullmatch(r"[A-Z][A-Za-z0-9 ._-]*\.sh", script) is not None,
                  f"{script}: the name is capitalised and ends in .sh")
        inner_scripts = [n for n in names if n.startswith(PORT + "/") and n.endswith(".sh")]
        check(not inner_scripts, "no script inside the port folder", ", ".join(inner_scripts))

        def read(name):
            return zf.read(name) if name in names else None

        def executable(name):
            return name in infos and (infos[name].external_attr >> 16) & stat.S_IXUSR

        # port.json
        raw = read(f"{PORT}/port.json")
        check(raw is not None, "port.json is in the port folder")
        info = {}
        if raw is not None:
            try:
                info = json.loads(raw)
            except ValueError as err:
                check(False, "port.json is JSON", str(err))
        attr = info.get("attr", {}) if isinstance(info.get("attr"), dict) else {}
        check(set(info) == ROOT_FIELDS, "port.json has PortMaster's fields and no others",
              ", ".join(sorted(set(info) ^ ROOT_FIELDS)))
        check(set(attr) == ATTR_FIELDS, "port.json's attr has PortMaster's fields and no others",
              ", ".join(sorted(set(attr) ^ ATTR_FIELDS)))
        check(info.get("version") == 2, "port.json is of format 2")
        check(info.get("name") == PORT + ".zip", "port.json names the zip")
        check(isinstance(info.get("items"), list) and set(info["items"]) == top,
              "port.json's items are what the zip holds at the top", str(info.get("items")))
        check(info.get("items_opt") is None, "no optional items")
        for field in ("title", "desc"):
            check(isinstance(attr.get(field), str) and attr[field].strip() != "",
                  f"port.json's {field} is given")
        check(attr.get("inst") == "Ready to run.", 'port.json says "Ready to run."')
        genres = attr.get("genres")
        check(isinstance(genres, list) and "puzzle" in genres and set(genres) <= GENRES,
              "port.json's genres are PortMaster's, puzzle among them", str(genres))
        check(isinstance(attr.get("porter"), list) and len(attr["porter"]) > 0,
              "port.json names the porter")
        check(attr.get("rtr") is True, "ready to run (rtr true)")
        check("runtime" in attr and attr["runtime"] is None, "no runtime (runtime null)")
        check(attr.get("reqs") == [], "no requirements")
        arches = attr.get("arch")
        check(isinstance(arches, list) and sorted(arches) == sorted(ARCHES),
              "port.json names both architectures", str(arches))

        # The files PortMaster shows.
        for name in ("README.md", "gameinfo.xml", "cover.png"):
            check(f"{PORT}/{name}" in names, f"{name} is in the port folder")
        shot = read(f"{PORT}/screenshot.png")
        size = png_size(shot) if shot else None
        check(size is not None and size[0] >= 640 and size[1] >= 480,
              "screenshot.png is a PNG of at least 640 x 480", str(size))
        readme = (read(f"{PORT}/README.md") or b"").decode()
        check("## Controls" in readme, "README.md gives the controls")

        gameinfo = read(f"{PORT}/gameinfo.xml")
        try:
            game_list = ET.fromstring(gameinfo) if gameinfo else None
        except ET.ParseError as err:
            game_list = None
            check(False, "gameinfo.xml is XML", str(err))
        games = list(game_list) if game_list is not None else []
        check(game_list is not None and game_list.tag == "gameList" and
              len(games) == len(SCRIPTS) and all(game.tag == "game" for game in games),
              f"gameinfo.xml is a gameList of {len(SCRIPTS)} games, one a script")
        paths = []
        for game in games:
            tags = {item.tag: (item.text or "").strip() for item in game}
            paths.append(tags.get("path"))
            check(set(tags) <= GAMEINFO_TAGS and {"path", "name", "image", "desc"} <= set(tags),
                  f"gameinfo.xml's game {tags.get('name')!r} has path, name, image and desc and "
                  "no unknown tag", ", ".join(sorted(tags)))
            image = tags.get("image", "")
            check(image.startswith("./") and image[2:] in names,
                  f"gameinfo.xml's game {tags.get('name')!r}: its image is in the zip", image)
        check(sorted(paths) == sorted("./" + script for script in SCRIPTS),
              "gameinfo.xml's paths are the scripts", str(paths))

        # The programs and libraries, each for its processor.
        for arch, (machine, flag) in ARCHES.items():
            for name in (f"{PORT}/{PORT}.{arch}", f"{PORT}/libs.{arch}/libSDL-1.2.so.0"):
                data = read(name)
                elf = elf_machine(data) if data else None
                ok = elf is not None and elf[0] == machine and (flag is None or elf[1] & flag)
                check(ok, f"{name} is built for {arch}", "missing" if data is None else str(elf))
            check(executable(f"{PORT}/{PORT}.{arch}"), f"{PORT}.{arch} is executable")
        for script in SCRIPTS:
            check(executable(script), f"{script} is executable")

        licences = {n: read(n).decode(errors="replace") for n in names
                    if n.startswith(f"{PORT}/licenses/")}
        check(any("MIT" in t or "Permission is hereby granted" in t for t in licences.values()),
              "the game's MIT licence is in licenses/")
        check(any("provided 'as-is'" in t for t in licences.values()),
              "sdl12-compat's zlib licence is in licenses/")

        texts = {}
        for script in SCRIPTS:
            text = read(script)
            check(text is not None, f"{script} is in the zip")
            if text is not None:
                texts[script] = text.decode()
                script_rules(script, texts[script])
        bodies = [without_choice(text) for text in texts.values()]
        check(len(bodies) == len(SCRIPTS) and all(body == bodies[0] for body in bodies),
              "the scripts are alike but for their PORTMASTER line and computer")
    print(f"{'FAIL' if failures else 'PASS'}: {failures} rule(s) broken")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
