#!/usr/bin/env python3
"""Checks that every #include of src/, libraries/, tools/ and platform/ points along
the layering that README.md's layout section describes.

Each file belongs to the module of the first row of scripts/layers.txt
whose pattern matches its path (the same table gives src/CMakeLists.txt
each file's library); each module sits in one layer, and each layer names
the layers it may include. An include between two files of one module is always allowed.
An include that the layering forbids fails the check unless it is listed
in scripts/layering-allowlist.txt; a listed include that no longer exists
fails it too, so the list only ever shrinks.

Two more rules hold whatever the layers say:
- no file of a Controller or Data folder includes a header of a UI folder
  (or of the GUI libraries): the UI sits above everything;
- no modules include each other round, directly or through others, even
  within one layer: each module's includes run one way, so a module can be
  read and tested without the ones that use it. The check names one include
  of each step of such a circle;
- no class units of different modules include each other round, directly
  or through others. A class unit is a header with its source, and with the
  sources of the same folder that have no header of their own and are named
  after it (TrevaloProjectFiles.cpp belongs to TrevaloProject.h). The check
  names the files of one such cycle;
- a page (a module named "<folder>Page", the UI folder of one part of the
  model) is included only by its own files, by the main window that hosts
  it and by the program's entry: a page that includes another page fails
  unless that include is listed with its reason in scripts/page-includes.txt
  of the checked tree (the dialogs a panel opens from another page), and a
  listed include that is gone fails too;
- the shared views (src/SharedViews/UI, embedded by several pages) include
  the model, the toolkit and their own module only: nothing else of their
  layer, neither the application shell nor the main window nor a page;
  the units and the look come to them through ToolkitSettings as to the
  toolkit;
- every file of a src/*/UI folder belongs to a module of the widgets.

Usage: scripts/check-layering.py [--root DIR] [--allowlist FILE] [--table FILE]
                                 [--page-includes FILE]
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
    7: ("application", [0, 1, 2, 3, 4, 5, 6, 8]),
    # The widget toolkit: every page's fields, tables and dialogs. It takes
    # the look and the units from ToolkitSettings, never from the
    # application, so that it is built and tested without one.
    8: ("widget toolkit", [0, 1, 2]),
    # Series plug-ins and build-time tools see only the descriptor library.
    10: ("series plug-ins", [0, 1]),
    11: ("tools", [0, 1]),
}

# The layer of each library of src/CMakeLists.txt: a row of the table that
# gives a module's files to a library of another layer would let the linker
# pass what this check forbids, or the other way round.
LIBRARY_LAYERS = {
    "TrevaloCommon": 0,
    "TrevaloFoundation": 0,
    "TrevaloDescriptors": 1,
    "TrevaloPluginHost": 1,
    "TrevaloStorage": 2,
    "TrevaloModelData": 3,
    "TrevaloCabinet": 4,
    "TrevaloSourceGroups": 5,
    "TrevaloProjectModel": 6,
    "TrevaloShell": 7,
    "TrevaloToolkit": 8,
    "TrevaloUi": 7,
}
PATTERN = re.compile(r"^[A-Za-z0-9_./*-]+$")


def read_table(path):
    """The rows of scripts/layers.txt as [(module, layer, library, pattern)],
    in order, and the problems found in them."""
    rows, problems = [], []
    layer_of = {}
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            fields = text.split()
            where = f"{path}:{number}"
            if len(fields) != 4 or not fields[1].isdigit():
                problems.append(f"{where}: expected 'module layer library pattern'")
                continue
            module, layer, library, pattern = fields[0], int(fields[1]), fields[2], fields[3]
            if layer not in LAYERS:
                problems.append(f"{where}: {module} names the layer {layer}, which is none of the layers")
            if layer_of.setdefault(module, layer) != layer:
                problems.append(f"{where}: {module} is in layer {layer_of[module]} on an earlier row, here {layer}")
            if library != "-" and library not in LIBRARY_LAYERS:
                problems.append(f"{where}: {library} is no library of src/CMakeLists.txt")
            elif library != "-" and LIBRARY_LAYERS[library] != layer:
                problems.append(f"{where}: {module} (layer {layer}) goes to {library}, "
                                f"a library of layer {LIBRARY_LAYERS[library]}")
            if not PATTERN.match(pattern):
                problems.append(f"{where}: a pattern holds letters, digits, '_', '.', '/', '-' and '*' only")
            rows.append((module, layer, library, pattern))
    return rows, problems


# [(module, layer, library, pattern)], read by main() from the table.
MODULES = []

SCANNED = ("src", "libraries", "tools", "platform")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".c")
# The include directories of the build, relative to the root.
INCLUDE_DIRS = ("src", "libraries", ".")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
HEADERS = (".h", ".hpp")
# The folders whose files hold no user interface.
NON_UI_FOLDERS = ("Controller", "Data")
# The modules of widgets besides the pages.
UI_MODULES = ("Toolkit", "SharedViews", "Window", "GuiLibraries")
# The modules that may include any page: the window that hosts them and
# the program's entry.
PAGE_HOSTS = ("Window", "Program")
PAGE_SUFFIX = "Page"
# The views that several pages embed: of their own layer they include their
# own module alone.
SHARED_VIEWS = "SharedViews"


def is_page(module):
    return module.endswith(PAGE_SUFFIX)


def is_widget_module(module):
    return module in UI_MODULES or is_page(module)


def in_ui_folder_of_src(path):
    parts = path.split("/")
    return len(parts) > 3 and parts[0] == "src" and parts[2] == "UI"


def module_of(path):
    for name, layer, _library, pattern in MODULES:
        if fnmatch.fnmatchcase(path, pattern):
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


def non_ui_folder(path):
    """The Controller or Data folder a file lies in, else None."""
    return next((part for part in path.split("/")[:-1] if part in NON_UI_FOLDERS), None)


def class_units(files):
    """{file: unit} where a unit is the path of its header without the
    extension; a source without a header of its own joins the header of its
    folder whose name its name begins with (the longest), else it is a unit
    of its own."""
    stems = {}
    for path in files:
        if path.endswith(HEADERS):
            stem = os.path.splitext(path)[0]
            stems.setdefault(os.path.dirname(stem), set()).add(stem)
    units = {}
    for path in files:
        stem = os.path.splitext(path)[0]
        if path.endswith(HEADERS) or stem in stems.get(os.path.dirname(stem), ()):
            units[path] = stem
            continue
        owners = [s for s in stems.get(os.path.dirname(stem), ()) if stem.startswith(s)]
        units[path] = max(owners, key=len) if owners else stem
    return units


def strongly_connected(graph):
    """The strongly connected components of {node: {successor: ...}} with
    more than one node (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    components.append(set(component))
    return components


def cycle_through(graph, edge, members):
    """The shortest cycle inside members that starts with edge (from, to):
    the list of its edges."""
    start, first = edge
    previous = {first: None}
    queue = [first]
    while queue and start not in previous:
        node = queue.pop(0)
        for successor in sorted(graph[node]):
            if successor in members and successor not in previous:
                previous[successor] = node
                queue.append(successor)
    path = [start]
    while path[-1] != first:
        path.append(previous[path[-1]])
    path.reverse()
    nodes = [start] + path
    return [(nodes[i], nodes[i + 1]) for i in range(len(nodes) - 1)]


def cross_module_cycles(graph, unit_module):
    """One error text per include cycle of class units of different modules;
    graph is {unit: {unit: (file, line, include)}}."""
    errors = []
    for members in strongly_connected(graph):
        modules = sorted({unit_module[unit] for unit in members})
        if len(modules) < 2:
            continue
        crossing = sorted((a, b) for a in members for b in graph[a]
                          if b in members and unit_module[a] != unit_module[b])
        steps = ["{}:{} includes {}".format(*graph[a][b]) for a, b in cycle_through(graph, crossing[0], members)]
        errors.append(
            f"include cycle of class units across the modules {', '.join(modules)}: {'; '.join(steps)}; "
            f"one of them reaches the other through an interface in src/Common/, or the shared piece moves "
            f"to the lower module")
    return errors


def module_circles(graph):
    """One error text per circle of modules; graph is
    {module: {module: (file, line, include)}}, an include of each step."""
    errors = []
    for members in sorted(strongly_connected(graph), key=sorted):
        first = min(members)
        second = min(b for b in graph[first] if b in members)
        steps = ["{}:{} includes {}".format(*graph[a][b]) + f" ({a} -> {b})"
                 for a, b in cycle_through(graph, (first, second), members)]
        errors.append(
            f"include circle of the modules {', '.join(sorted(members))}: {'; '.join(steps)}; "
            f"the file that closes it moves to the module that owns it, or one module reaches the "
            f"other through an interface in src/Common/")
    return errors


def read_allowlist(path, reasons=None, shown=None):
    """{(from, to): line number}; '#' starts a comment (the reason). With
    reasons a list, a line without its reason is told there, the file named
    as shown (else as path)."""
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            text, _, reason = line.partition("#")
            text = text.strip()
            if not text:
                continue
            parts = [part.strip() for part in text.split("->")]
            if len(parts) != 2 or not all(parts):
                raise SystemExit(f"{path}:{number}: expected 'from -> to'")
            if reasons is not None and not reason.strip():
                reasons.append(f"{shown or path}:{number}: '{text}' names no reason; write it after '#'")
            allowed[(parts[0], parts[1])] = number
    return allowed


def page_include_error(path, number, include, module, target_module, page_list, listed, used):
    """The error text of an include of the page target_module by a file of
    module, or None where it may; a listed include is marked used."""
    if not is_page(target_module) or module in PAGE_HOSTS:
        return None
    if not is_page(module):
        return (f"{path}:{number}: {module} must not include {include} of the page {target_module}; "
                f"only the main window hosts a page, and what more than one page embeds moves to "
                f"src/SharedViews/UI/")
    edge = (path, include)
    if edge in listed:
        used.add(edge)
        return None
    return (f"{path}:{number}: the page {module} must not include {include} of the page {target_module}; "
            f"what two pages embed moves to src/SharedViews/UI/, and a dialog a panel opens from another "
            f"page is listed with its reason in {page_list}")


def shared_view_include_error(path, number, include, module, target_module, target_layer, layer):
    """The error text of an include by a shared view of another module of
    its layer (a page is told as one by page_include_error), or None."""
    if module != SHARED_VIEWS or target_layer != layer or is_page(target_module):
        return None
    return (f"{path}:{number}: {SHARED_VIEWS} must not include {include} of {target_module}; a shared view "
            f"includes the model and the toolkit only, and takes the units and the look through "
            f"ToolkitSettings")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--allowlist", default=os.path.join(here, "layering-allowlist.txt"))
    parser.add_argument("--table", default=os.path.join(here, "layers.txt"))
    parser.add_argument("--page-includes", help="default: scripts/page-includes.txt of the checked tree")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    # Relative to the checked root, and told so in the errors.
    page_list = args.page_includes or os.path.join("scripts", "page-includes.txt")
    page_list_file = os.path.join(root, page_list)

    rows, errors = read_table(args.table)
    MODULES[:] = rows
    allowed = read_allowlist(args.allowlist)
    used = set()
    listed_pages = read_allowlist(page_list_file, errors, page_list)
    used_pages = set()
    paths = list(source_files(root))
    files = len(paths)
    units = class_units(paths)
    unit_module = {}
    unit_graph = {}
    module_graph = {}
    for path in paths:
        module, layer = module_of(path)
        if module is None:
            errors.append(f"{path}: belongs to no module; add a row for it to {args.table}")
            continue
        if in_ui_folder_of_src(path) and not is_widget_module(module):
            folder = path.split("/")[1]
            errors.append(f"{path}: a UI folder's file belongs to {module}, no module of the widgets; add the "
                          f"row '{folder}{PAGE_SUFFIX} 7 TrevaloUi src/{folder}/UI/*' to {args.table}")
        unit = units[path]
        if path.endswith(HEADERS) or unit not in unit_module:
            unit_module[unit] = module
        unit_includes = unit_graph.setdefault(unit, {})
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as stream:
            for number, line in enumerate(stream, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(2), match.group(1) == '"')
                if target is None:
                    continue
                target_module, target_layer = module_of(target)
                if target_module is None:
                    continue
                target_unit = units.get(target, os.path.splitext(target)[0])
                if target_unit != unit:
                    unit_includes.setdefault(target_unit, (path, number, match.group(2)))
                if is_widget_module(target_module) and not is_widget_module(module) and non_ui_folder(path):
                    errors.append(
                        f"{path}:{number}: a {non_ui_folder(path)} file must not include the UI header "
                        f"{match.group(2)}; reach it through an interface in src/Common/")
                    continue
                if target_module == module:
                    continue
                # An include that fails on its own is told once, not again
                # as a step of a circle.
                step = (path, number, match.group(2))
                if target_layer == layer or target_layer in LAYERS[layer][1]:
                    error = page_include_error(path, number, match.group(2), module, target_module, page_list,
                                               listed_pages, used_pages) or shared_view_include_error(
                        path, number, match.group(2), module, target_module, target_layer, layer)
                    if error:
                        errors.append(error)
                        continue
                    module_graph.setdefault(module, {}).setdefault(target_module, step)
                    continue
                edge = (path, match.group(2))
                if edge in allowed:
                    used.add(edge)
                    module_graph.setdefault(module, {}).setdefault(target_module, step)
                    continue
                errors.append(
                    f"{path}:{number}: {module} (layer {layer}, {LAYERS[layer][0]}) must not include "
                    f"{match.group(2)} of {target_module} (layer {target_layer}, {LAYERS[target_layer][0]}); "
                    f"reach it through an interface in src/Common/")

    errors.extend(module_circles(module_graph))
    errors.extend(cross_module_cycles(unit_graph, unit_module))

    for edge, number in sorted(allowed.items(), key=lambda item: item[1]):
        if edge not in used:
            errors.append(
                f"{args.allowlist}:{number}: '{edge[0]} -> {edge[1]}' is no longer a forbidden include; "
                f"remove it from the list")

    for edge, number in sorted(listed_pages.items(), key=lambda item: item[1]):
        if edge not in used_pages:
            errors.append(
                f"{page_list}:{number}: '{edge[0]} -> {edge[1]}' is no longer an include of one page by "
                f"another; remove it from the list")

    for error in errors:
        print(error)
    if errors:
        print(f"layering check: {len(errors)} problem(s) in {files} files")
        return 1
    print(f"layering check: {files} files follow the layering ({len(used)} listed exceptions, "
          f"{len(used_pages)} listed includes of one page by another)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
