#!/usr/bin/env python3
"""Checks that every #include of src/, libraries/, tools/ and platform/ points along
the layering that README.md's layout section describes.

Each file belongs to the first module below whose patterns match its path;
each module sits in one layer, and each layer names the layers it may
include. An include between two files of one module is always allowed.
An include that the layering forbids fails the check unless it is listed
in scripts/layering-allowlist.txt; a listed include that no longer exists
fails it too, so the list only ever shrinks.

Usage: scripts/check-layering.py [--root DIR] [--allowlist FILE]
Exit status 0 when the includes follow the layering, 1 otherwise.
"""

import argparse
import fnmatch
import os
import re
import sys

# Layer number, name, and the layers its files may include besides their own.
LAYERS = {
    0: ("foundation", []),
    1: ("descriptors", [0]),
    2: ("storage and settings", [0, 1]),
    3: ("model data", [0, 1, 2]),
    4: ("placed cabinet", [0, 1, 2, 3]),
    5: ("source groups", [0, 1, 2, 3, 4]),
    6: ("project", [0, 1, 2, 3, 4, 5]),
    7: ("application", [0, 1, 2, 3, 4, 5, 6]),
    # Series plug-ins and build-time tools see only the descriptor library.
    10: ("series plug-ins", [0, 1]),
    11: ("tools", [0, 1]),
}

# (module, layer, patterns relative to the repository root). The first
# module that matches a file owns it, so narrower entries come first.
# "*" also matches "/".
MODULES = [
    # Every UI folder sits at the top, whatever its module.
    ("UI", 7, ["src/*/UI/*", "libraries/kvGui/*", "platform/ui/*"]),
    ("Common", 0, ["src/Common/*"]),
    ("Logging", 0, ["src/Logging/*"]),
    ("Utility", 0, ["src/Utility/*"]),
    ("kvCore", 0, ["libraries/kvCore/*"]),
    ("Platform", 0, ["platform/*"]),
    # The descriptor library that host and plug-ins compile in.
    ("Descriptors", 1, [
        "src/Loudspeaker/Data/*Descriptor*",
        "src/Loudspeaker/Data/LoudspeakerSetup*",
        "src/Loudspeaker/Data/LoudspeakerSeries_Interface.h",
        "src/Loudspeaker/Data/BalloonData*",
        "src/Loudspeaker/Controller/CabinetShapeCreator*",
        "src/Devices/Data/DspChannelDescriptor*",
        "src/Devices/Data/FrequencyVector*",
        "src/Acoustics/Controller/CouplingFilterProvider*",
        "src/Acoustics/Controller/Linspace*",
        "src/Mechanics/Data/*",
    ]),
    ("Plugins", 1, ["src/Plugins/*"]),
    ("Measuring", 1, ["src/Measuring/*"]),
    # The frame every series plug-in shares (libraries/<Series>/ follow
    # under SeriesPlugins below).
    ("SeriesFrame", 10, ["libraries/SeriesFrame/*"]),
    # The project file's storage services that every stored class uses,
    # and the settings objects the model reads.
    ("ProjectStorage", 2, [
        "src/Project/Controller/ProjectDbAccess*",
        "src/Project/Controller/SqliteSchemaGuard*",
        "src/Project/Controller/TableVersions*",
        "src/Project/Controller/UniqueIdManager*",
        "src/Project/Controller/UniqueIdRegistration*",
        "src/Project/Controller/ProjectServiceProvider*",
        "src/Project/Controller/ProjectFileReplacer*",
        "src/Project/Controller/ProjectXmlFile*",
        "src/Project/Data/DataModelEntry_Abstract*",
        "src/Project/Data/DatabaseDefinitions*",
        "src/Project/Data/DumpObject*",
        "src/Project/Data/Record_Abstract*",
        "src/Project/Data/ProjectInfo*",
        "src/Project/Data/ProjectSettings*",
    ]),
    ("Settings", 2, [
        "src/Application/Controller/Preferences*",
        "src/Application/Controller/ViewManager*",
        "src/Application/Controller/CommandLineManager*",
    ]),
    ("SplEngine", 5, ["src/Acoustics/Controller/SourceGroupAcoustics*", "src/SplMapping/*"]),
    ("Acoustics", 3, ["src/Acoustics/*"]),
    ("Venue", 3, ["src/Venue/*"]),
    ("Devices", 3, ["src/Devices/*"]),
    ("BeamcraftData", 3, ["src/Beamcraft/Data/*"]),
    ("Loudspeaker", 4, ["src/Loudspeaker/*"]),
    ("EaseRecords", 4, ["src/Project/Data/EaseCoordinatesRecord*"]),
    ("SourceGroups", 5, ["src/SourceGroups/*"]),
    ("Beamcraft", 5, ["src/Beamcraft/*"]),
    ("Mechanics", 5, ["src/Mechanics/*"]),
    ("Project", 6, ["src/Project/*"]),
    ("Snapshots", 6, ["src/Snapshots/*"]),
    ("Export", 6, ["src/Export/*"]),
    ("Application", 7, ["src/Application/*", "src/main.cpp"]),
    ("SeriesPlugins", 10, ["libraries/*"]),
    # Builds the example projects through the model, so it sees the project.
    ("ExampleProjectBuilder", 7, ["tools/ExampleProjectBuilder/*"]),
    ("Tools", 11, ["tools/*"]),
]

SCANNED = ("src", "libraries", "tools", "platform")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".c")
# The include directories of the build, relative to the root.
INCLUDE_DIRS = ("src", "libraries", ".")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def module_of(path):
    for name, layer, patterns in MODULES:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in patterns):
            return name, layer
    return None, None


def resolve(root, including, target, quoted):
    """The repository-relative path an include names, or None for one from
    outside the repository (Qt, the C++ library, generated files)."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), target))
    candidates.extend(os.path.join(d, target) for d in INCLUDE_DIRS)
    for candidate in candidates:
        normal = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, normal)):
            return normal.replace(os.sep, "/")
    return None


def source_files(root):
    for top in SCANNED:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def read_allowlist(path):
    """{(from, to): line number}; '#' starts a comment (the reason)."""
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            parts = [part.strip() for part in text.split("->")]
            if len(parts) != 2 or not all(parts):
                raise SystemExit(f"{path}:{number}: expected 'from -> to'")
            allowed[(parts[0], parts[1])] = number
    return allowed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--allowlist", default=os.path.join(here, "layering-allowlist.txt"))
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    allowed = read_allowlist(args.allowlist)
    used = set()
    errors = []
    files = 0
    for path in source_files(root):
        files += 1
        module, layer = module_of(path)
        if module is None:
            errors.append(f"{path}: belongs to no module; add it to MODULES in scripts/check-layering.py")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as stream:
            for number, line in enumerate(stream, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(2), match.group(1) == '"')
                if target is None:
                    continue
                target_module, target_layer = module_of(target)
                if target_module is None or target_module == module:
                    continue
                if target_layer == layer or target_layer in LAYERS[layer][1]:
                    continue
                edge = (path, match.group(2))
                if edge in allowed:
                    used.add(edge)
                    continue
                errors.append(
                    f"{path}:{number}: {module} (layer {layer}, {LAYERS[layer][0]}) must not include "
                    f"{match.group(2)} of {target_module} (layer {target_layer}, {LAYERS[target_layer][0]}); "
                    f"reach it through an interface in src/Common/")

    for edge, number in sorted(allowed.items(), key=lambda item: item[1]):
        if edge not in used:
            errors.append(
                f"{args.allowlist}:{number}: '{edge[0]} -> {edge[1]}' is no longer a forbidden include; "
                f"remove it from the list")

    for error in errors:
        print(error)
    if errors:
        print(f"layering check: {len(errors)} problem(s) in {files} files")
        return 1
    print(f"layering check: {files} files follow the layering ({len(used)} listed exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
