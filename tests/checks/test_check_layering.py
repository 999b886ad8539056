#!/usr/bin/env python3
"""The layering check on small source trees of its own: it must fail on an
upward include, pass once that include is listed, fail again when a listed
include is gone, fail on a file that belongs to no module, on modules and on
class units of two modules that include each other round, and on a Controller or Data file
that includes a UI header; on a page that includes another page (unless
listed with its reason) and a page included by anything but the main
window; and on a row of the layer table that the build
would read otherwise than the check (a module in two layers, a module given
to a library of another layer or to none the build has)."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering.py")


def write(root, path, text=""):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as stream:
        stream.write(text)


class CheckLayering(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.root = self.directory.name
        write(self.root, "src/SourceGroups/Controller/SourceGroupsManager.h", "#pragma once\n")
        write(self.root, "src/Common/Controller/Common.h", "#pragma once\n")
        write(self.root, "src/Venue/Data/Plane.h", '#pragma once\n#include "Common/Controller/Common.h"\n')
        write(self.root, "allowlist.txt")

    def tearDown(self):
        self.directory.cleanup()

    def run_check(self, root=None, table=None):
        root = root or self.root
        extra = ["--table", table] if table else []
        return subprocess.run(
            [sys.executable, CHECK, "--root", root, "--allowlist", os.path.join(root, "allowlist.txt")] + extra,
            capture_output=True, text=True)

    def run_tree(self, files, allowlist=""):
        """The check's result on a tree of these files alone."""
        with tempfile.TemporaryDirectory() as root:
            write(root, "allowlist.txt", allowlist)
            for path, text in files.items():
                write(root, path, text)
            return self.run_check(root)

    def test_downward_includes_pass(self):
        write(self.root, "src/SourceGroups/Controller/SourceGroupsManager.cpp",
              '#include "SourceGroups/Controller/SourceGroupsManager.h"\n#include "Venue/Data/Plane.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_upward_include_fails_with_its_line(self):
        write(self.root, "src/Venue/Data/Plane.cpp",
              '#include "Venue/Data/Plane.h"\n\n#include "SourceGroups/Controller/SourceGroupsManager.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/Venue/Data/Plane.cpp:3: Venue (layer 3", result.stdout)
        self.assertIn("SourceGroups/Controller/SourceGroupsManager.h", result.stdout)

    def test_listed_include_passes_and_a_stale_entry_fails(self):
        write(self.root, "src/Venue/Data/Plane.cpp", '#include "SourceGroups/Controller/SourceGroupsManager.h"\n')
        write(self.root, "allowlist.txt",
              "# reason\nsrc/Venue/Data/Plane.cpp -> SourceGroups/Controller/SourceGroupsManager.h # why\n")
        self.assertEqual(self.run_check().returncode, 0)

        write(self.root, "src/Venue/Data/Plane.cpp", '#include "Venue/Data/Plane.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("no longer a forbidden include", result.stdout)

    def test_file_of_no_module_fails(self):
        write(self.root, "src/Unplaced/Data/Thing.cpp", "")
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/Unplaced/Data/Thing.cpp: belongs to no module", result.stdout)

    def test_series_plugin_sees_only_the_descriptor_library(self):
        write(self.root, "src/Loudspeaker/Data/LoudspeakerDescriptor.h", "#pragma once\n")
        write(self.root, "libraries/Garnet/GarnetPlugin.cpp",
              '#include "Loudspeaker/Data/LoudspeakerDescriptor.h"\n#include "Venue/Data/Plane.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("libraries/Garnet/GarnetPlugin.cpp:2:", result.stdout)
        self.assertNotIn("GarnetPlugin.cpp:1:", result.stdout)

    # Each case: the files of the tree beside setUp's, whether the check
    # passes, and texts its output holds.
    CLASS_CYCLES = [
        ("two modules of one layer include each other's headers", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": '#pragma once\n#include "Venue/Data/Room.h"\n',
        }, False, ["include cycle of class units across the modules Devices, Venue",
                   "src/Devices/Data/Amplifier.h:2 includes Venue/Data/Room.h",
                   "src/Venue/Data/Room.h:2 includes Devices/Data/Amplifier.h"]),
        ("the cycle closes through a source, no header includes round", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": "#pragma once\n",
            "src/Devices/Data/Amplifier.cpp": '#include "Devices/Data/Amplifier.h"\n#include "Venue/Data/Room.h"\n',
        }, False, ["src/Devices/Data/Amplifier.cpp:2 includes Venue/Data/Room.h",
                   "src/Venue/Data/Room.h:2 includes Devices/Data/Amplifier.h"]),
        ("a source named after its class belongs to the class's unit", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": "#pragma once\n",
            "src/Devices/Data/AmplifierStorage.cpp":
                '#include "Devices/Data/Amplifier.h"\n#include "Venue/Data/Room.h"\n',
        }, False, ["src/Devices/Data/AmplifierStorage.cpp:2 includes Venue/Data/Room.h"]),
        ("a cycle through a third module names every step", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": '#pragma once\n#include "Acoustics/Controller/Absorber.h"\n',
            "src/Acoustics/Controller/Absorber.cpp": '#include "Venue/Data/Room.h"\n',
            "src/Acoustics/Controller/Absorber.h": "#pragma once\n",
        }, False, ["across the modules Acoustics, Devices, Venue",
                   "src/Acoustics/Controller/Absorber.cpp:1 includes Venue/Data/Room.h",
                   "src/Devices/Data/Amplifier.h:2 includes Acoustics/Controller/Absorber.h",
                   "src/Venue/Data/Room.h:2 includes Devices/Data/Amplifier.h"]),
        ("classes of one module include each other round", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Venue/Data/Wall.h"\n',
            "src/Venue/Data/Wall.h": "#pragma once\n",
            "src/Venue/Data/Wall.cpp": '#include "Venue/Data/Room.h"\n',
        }, True, []),
        # No class units include each other round here, but the modules do.
        ("a source without a class of its name is a unit of its own", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": "#pragma once\n",
            "src/Devices/Data/Patching.cpp": '#include "Devices/Data/Amplifier.h"\n#include "Venue/Data/Room.h"\n',
        }, False, ["include circle of the modules Devices, Venue", "1 problem(s)"]),
    ]

    def check_trees(self, cases):
        for name, files, passes, texts, *allowlist in cases:
            with self.subTest(name):
                result = self.run_tree(files, *allowlist)
                self.assertEqual(result.returncode, 0 if passes else 1, result.stdout)
                for text in texts:
                    self.assertIn(text, result.stdout)

    def check_problems(self, cases):
        """Each case: a name, the files of a tree of its own, and the
        problems the check names on it (none: it passes), no others."""
        for name, files, problems in cases:
            with self.subTest(name):
                result = self.run_tree(files)
                self.assertEqual(result.returncode, 1 if problems else 0, result.stdout)
                for problem in problems:
                    self.assertIn(problem, result.stdout)
                if problems:
                    self.assertIn(f"{len(problems)} problem(s)", result.stdout)

    def test_class_cycles_across_modules(self):
        self.check_trees(self.CLASS_CYCLES)

    # Each case as in CLASS_CYCLES, with the allowlist's text after.
    MODULE_CIRCLES = [
        ("two modules of one layer, through classes that do not include round", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": "#pragma once\n",
            "src/Devices/Data/Patch.cpp": '#include "Venue/Data/Wall.h"\n',
            "src/Venue/Data/Wall.h": "#pragma once\n",
        }, False, ["include circle of the modules Devices, Venue: "
                       "src/Devices/Data/Patch.cpp:1 includes Venue/Data/Wall.h (Devices -> Venue); "
                       "src/Venue/Data/Room.h:2 includes Devices/Data/Amplifier.h (Venue -> Devices)",
                       "1 problem(s)"]),
        ("three modules of one layer", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": "#pragma once\n",
            "src/Devices/Data/Patch.cpp": '#include "Acoustics/Controller/Absorber.h"\n',
            "src/Acoustics/Controller/Absorber.h": "#pragma once\n",
            "src/Acoustics/Controller/Reflection.cpp": '#include "Venue/Data/Wall.h"\n',
            "src/Venue/Data/Wall.h": "#pragma once\n",
        }, False, ["include circle of the modules Acoustics, Devices, Venue: "
                       "src/Acoustics/Controller/Reflection.cpp:1 includes Venue/Data/Wall.h (Acoustics -> Venue); "
                       "src/Venue/Data/Room.h:2 includes Devices/Data/Amplifier.h (Venue -> Devices); "
                       "src/Devices/Data/Patch.cpp:1 includes Acoustics/Controller/Absorber.h (Devices -> Acoustics)"]),
        ("a listed upward include closes a circle", {
            "src/Venue/Data/Wall.cpp": '#include "SourceGroups/Controller/SourceGroupsManager.h"\n',
            "src/SourceGroups/Controller/SourceGroupsManager.h": "#pragma once\n",
            "src/SourceGroups/Controller/SourceGroupsManager.cpp": '#include "Venue/Data/Plane.h"\n',
            "src/Venue/Data/Plane.h": "#pragma once\n",
        }, False, ["include circle of the modules SourceGroups, Venue"],
         "src/Venue/Data/Wall.cpp -> SourceGroups/Controller/SourceGroupsManager.h # why\n"),
        ("modules of one layer that include one way", {
            "src/Venue/Data/Room.h": '#pragma once\n#include "Devices/Data/Amplifier.h"\n',
            "src/Devices/Data/Amplifier.h": "#pragma once\n",
            "src/Venue/Data/Wall.cpp": '#include "Devices/Data/Amplifier.h"\n#include "Acoustics/Controller/Absorber.h"\n',
            "src/Devices/Data/Patch.cpp": '#include "Acoustics/Controller/Absorber.h"\n',
            "src/Acoustics/Controller/Absorber.h": "#pragma once\n",
        }, True, []),
        # The program's entry is a module of its own above both sides.
        ("the entry includes the application and its windows", {
            "src/main.cpp": '#include "Application/UI/MainWindow.h"\n#include "Application/Controller/Shell.h"\n',
            "src/Application/UI/MainWindow.h": "#pragma once\n",
            "src/Application/UI/MainWindow.cpp": '#include "Application/Controller/Shell.h"\n',
            "src/Application/Controller/Shell.h": "#pragma once\n",
        }, True, []),
    ]

    def test_module_circles(self):
        self.check_trees(self.MODULE_CIRCLES)

    # Each case: the files of the tree beside setUp's, and the problems the
    # check names (none: it passes).
    TOOLKIT = [
        ("the toolkit includes the application", {
            "src/Utility/UI/LineEdit.cpp": '#include "Application/Controller/ApplicationInstance.h"\n',
            "src/Application/Controller/ApplicationInstance.h": "#pragma once\n",
        }, ["src/Utility/UI/LineEdit.cpp:1: Toolkit (layer 8, widget toolkit) must not include "
            "Application/Controller/ApplicationInstance.h of Application (layer 7"]),
        ("the toolkit includes a page", {
            "src/Utility/UI/LineEdit.cpp": '#include "Venue/UI/VenueView.h"\n',
            "src/Venue/UI/VenueView.h": "#pragma once\n",
        }, ["src/Utility/UI/LineEdit.cpp:1: Toolkit (layer 8, widget toolkit) must not include Venue/UI/VenueView.h"]),
        ("a Data file includes a toolkit header", {
            "src/Utility/UI/LineEdit.h": "#pragma once\n",
            "src/Venue/Data/Room.cpp": '#include "Utility/UI/LineEdit.h"\n',
        }, ["src/Venue/Data/Room.cpp:1: a Data file must not include the UI header Utility/UI/LineEdit.h"]),
        ("pages include the toolkit, the toolkit its settings and the preferences", {
            "src/Utility/UI/LineEdit.h": "#pragma once\n",
            "src/Utility/UI/LineEdit.cpp":
                '#include "Utility/Controller/ToolkitSettings.h"\n#include "Application/Controller/Preferences.h"\n',
            "src/Utility/Controller/ToolkitSettings.h": "#pragma once\n",
            "src/Application/Controller/Preferences.h": "#pragma once\n",
            "src/Venue/UI/VenueView.cpp": '#include "Utility/UI/LineEdit.h"\n',
            "src/Application/UI/MainWindow.cpp": '#include "Utility/UI/LineEdit.h"\n',
        }, []),
    ]

    def test_widget_toolkit_sits_below_the_application(self):
        self.check_problems(self.TOOLKIT)

    SHARED_VIEWS = [
        ("a shared view includes a page that embeds it", {
            "src/SharedViews/UI/DiagramWidget.h": "#pragma once\n",
            "src/SharedViews/UI/TopViewWidget.cpp": '#include "SourceGroups/UI/SourcesView.h"\n',
            "src/SourceGroups/UI/SourcesView.h": "#pragma once\n",
            "src/SourceGroups/UI/SourcesView.cpp": '#include "SharedViews/UI/DiagramWidget.h"\n',
        }, ["src/SharedViews/UI/TopViewWidget.cpp:1: SharedViews must not include SourceGroups/UI/SourcesView.h "
            "of the page SourceGroupsPage"]),
        ("a shared view includes a page that does not embed it", {
            "src/SharedViews/UI/TopViewWidget.cpp": '#include "Venue/UI/VenueView.h"\n',
            "src/Venue/UI/VenueView.h": "#pragma once\n",
        }, ["src/SharedViews/UI/TopViewWidget.cpp:1: SharedViews must not include Venue/UI/VenueView.h "
            "of the page VenuePage"]),
        ("a file of the application's layer outside the UI includes a shared view", {
            "src/SharedViews/UI/DiagramWidget.h": "#pragma once\n",
            "src/Application/Controller/Shell.cpp": '#include "SharedViews/UI/DiagramWidget.h"\n',
        }, ["src/Application/Controller/Shell.cpp:1: a Controller file must not include the UI header "
            "SharedViews/UI/DiagramWidget.h"]),
        ("a shared view includes the application shell", {
            "src/Application/Controller/ApplicationInstance.h": "#pragma once\n",
            "src/SharedViews/UI/SourceGroupsTableModel.cpp":
                '#include "Application/Controller/ApplicationInstance.h"\n',
        }, ["src/SharedViews/UI/SourceGroupsTableModel.cpp:1: SharedViews must not include "
            "Application/Controller/ApplicationInstance.h of Application; a shared view includes the model "
            "and the toolkit only"]),
        ("a shared view includes the main window", {
            "src/Application/UI/MainWindow.h": "#pragma once\n",
            "src/SharedViews/UI/TopViewWidget.h": '#pragma once\n#include "../../Application/UI/MainWindow.h"\n',
        }, ["src/SharedViews/UI/TopViewWidget.h:2: SharedViews must not include ../../Application/UI/MainWindow.h "
            "of Window"]),
        ("a shared view includes the settings below it", {
            "src/Application/Controller/Preferences.h": "#pragma once\n",
            "src/SharedViews/UI/TopViewWidget.cpp": '#include "Application/Controller/Preferences.h"\n',
        }, []),
        ("pages include the shared views, the shared views the toolkit", {
            "src/Utility/UI/LineEdit.h": "#pragma once\n",
            "src/SharedViews/UI/DiagramWidget.h": '#pragma once\n#include "Utility/UI/LineEdit.h"\n',
            "src/Acoustics/UI/AlignView.cpp": '#include "SharedViews/UI/DiagramWidget.h"\n',
            "src/Beamcraft/UI/SpatialWidget.cpp": '#include "SharedViews/UI/DiagramWidget.h"\n',
        }, []),
    ]

    def test_shared_views_sit_below_the_pages(self):
        self.check_problems(self.SHARED_VIEWS)

    # Each case as in TOOLKIT; the list of the includes of one page by
    # another is the tree's own scripts/page-includes.txt.
    PAGE_WIDGET = {
        "src/Acoustics/UI/C3dVenueViewWidget.h": "#pragma once\n",
        "src/SourceGroups/UI/SourceGroupsDockWidget.cpp": '#include "Acoustics/UI/C3dVenueViewWidget.h"\n',
    }
    LISTED = "scripts/page-includes.txt"
    PAGES = [
        ("a page includes another page's widget", PAGE_WIDGET,
         ["src/SourceGroups/UI/SourceGroupsDockWidget.cpp:1: the page SourceGroupsPage must not include "
          "Acoustics/UI/C3dVenueViewWidget.h of the page AcousticsPage; what two pages embed moves to "
          "src/SharedViews/UI/, and a dialog a panel opens from another page is listed with its reason in "
          "scripts/page-includes.txt"]),
        ("the include listed with its reason", dict(PAGE_WIDGET, **{
            LISTED: "# why\nsrc/SourceGroups/UI/SourceGroupsDockWidget.cpp -> Acoustics/UI/C3dVenueViewWidget.h"
                    " # the dock opens it\n"}), []),
        ("the include listed without a reason", dict(PAGE_WIDGET, **{
            LISTED: "src/SourceGroups/UI/SourceGroupsDockWidget.cpp -> Acoustics/UI/C3dVenueViewWidget.h\n"}),
         ["scripts/page-includes.txt:1: 'src/SourceGroups/UI/SourceGroupsDockWidget.cpp -> "
          "Acoustics/UI/C3dVenueViewWidget.h' names no reason"]),
        ("a listed include that is gone", {
            "src/SourceGroups/UI/SourceGroupsDockWidget.cpp": "",
            LISTED: "src/SourceGroups/UI/SourceGroupsDockWidget.cpp -> Acoustics/UI/C3dVenueViewWidget.h # why\n"},
         ["scripts/page-includes.txt:1: 'src/SourceGroups/UI/SourceGroupsDockWidget.cpp -> "
          "Acoustics/UI/C3dVenueViewWidget.h' is no longer an include of one page by another"]),
        ("an include listed that the layers allow anyway", {
            "src/SharedViews/UI/DiagramWidget.h": "#pragma once\n",
            "src/Venue/UI/VenueView.cpp": '#include "SharedViews/UI/DiagramWidget.h"\n',
            LISTED: "src/Venue/UI/VenueView.cpp -> SharedViews/UI/DiagramWidget.h # why\n"},
         ["scripts/page-includes.txt:1: 'src/Venue/UI/VenueView.cpp -> SharedViews/UI/DiagramWidget.h' is no "
          "longer an include of one page by another"]),
        ("the pages' headers, each written another way", {
            "src/Devices/UI/DevicesView.h": "#pragma once\n",
            "src/Devices/UI/TiltmarkDialog.h": "#pragma once\n",
            "src/Beamcraft/UI/BeamcraftDlg.h": "#pragma once\n",
            "src/SourceGroups/UI/Panel.cpp": '#include "Devices/UI/DevicesView.h"\n#include <Beamcraft/UI/BeamcraftDlg.h>\n'
                                             '#include "../../Devices/UI/TiltmarkDialog.h"\n'},
         ["src/SourceGroups/UI/Panel.cpp:1: the page SourceGroupsPage must not include Devices/UI/DevicesView.h",
          "src/SourceGroups/UI/Panel.cpp:2: the page SourceGroupsPage must not include Beamcraft/UI/BeamcraftDlg.h",
          "src/SourceGroups/UI/Panel.cpp:3: the page SourceGroupsPage must not include "
          "../../Devices/UI/TiltmarkDialog.h of the page DevicesPage"]),
        ("a tool of the application's layer includes a page", {
            "src/Venue/UI/VenueView.h": "#pragma once\n",
            "tools/ExampleProjectBuilder/Builder.cpp": '#include "Venue/UI/VenueView.h"\n'},
         ["tools/ExampleProjectBuilder/Builder.cpp:1: ExampleProjectBuilder must not include Venue/UI/VenueView.h "
          "of the page VenuePage; only the main window hosts a page"]),
        ("a UI folder without its row", {
            "src/Loudspeaker/UI/CabinetView.cpp": "",
        }, ["src/Loudspeaker/UI/CabinetView.cpp: a UI folder's file belongs to Loudspeaker, no module of the "
            "widgets; add the row 'LoudspeakerPage 7 TrevaloUi src/Loudspeaker/UI/*'"]),
        ("the window and the entry include the pages, a page its own folder and the shared views", {
            "src/SharedViews/UI/DiagramWidget.h": "#pragma once\n",
            "src/Venue/UI/VenueView.h": '#pragma once\n#include "SharedViews/UI/DiagramWidget.h"\n',
            "src/Venue/UI/VenueView.cpp": '#include "Venue/UI/VenueView.h"\n',
            "src/Devices/UI/DevicesView.h": "#pragma once\n",
            "src/Application/UI/MainWindow.cpp":
                '#include "Venue/UI/VenueView.h"\n#include "Devices/UI/DevicesView.h"\n',
            "src/main.cpp": '#include "Venue/UI/VenueView.h"\n',
        }, []),
    ]

    def test_pages_include_no_other_page(self):
        self.check_problems(self.PAGES)

    def test_controller_or_data_file_including_a_ui_header_fails(self):
        write(self.root, "src/Application/UI/MainWindow.h", "#pragma once\n")
        write(self.root, "libraries/kvGui/SplashScreen.h", "#pragma once\n")
        write(self.root, "src/Application/Controller/Shell.cpp",
              '#include "Common/Controller/Common.h"\n#include "Application/UI/MainWindow.h"\n')
        write(self.root, "src/Venue/Data/Room.cpp", '#include "kvGui/SplashScreen.h"\n')
        # The UI itself and the program's entry may include both sides.
        write(self.root, "src/Application/UI/HomeView.cpp",
              '#include "Application/UI/MainWindow.h"\n#include "Application/Controller/Shell.h"\n')
        write(self.root, "src/Application/Controller/Shell.h", "#pragma once\n")
        write(self.root, "src/main.cpp", '#include "Application/UI/MainWindow.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/Application/Controller/Shell.cpp:2: a Controller file must not include the UI header "
                      "Application/UI/MainWindow.h", result.stdout)
        self.assertIn("src/Venue/Data/Room.cpp:1: a Data file must not include the UI header kvGui/SplashScreen.h",
                      result.stdout)
        self.assertIn("2 problem(s)", result.stdout)


    # Each case: rows put before the real table's, and the text the check
    # prints for them; an empty text for rows that are fine.
    TABLE_ROWS = [
        ("a module in one layer on two rows", "Venue 3 TrevaloModelData src/Venue/Data/Plane*\n", ""),
        ("a module in two layers", "Venue 4 TrevaloCabinet src/Venue/Data/Plane*\n",
         "Venue is in layer 4 on an earlier row, here 3"),
        ("a module given to a library of another layer", "Halls 3 TrevaloSourceGroups src/Halls/*\n",
         "Halls (layer 3) goes to TrevaloSourceGroups, a library of layer 5"),
        ("a library the build does not have", "Halls 3 TrevaloHalls src/Halls/*\n",
         "TrevaloHalls is no library of src/CMakeLists.txt"),
        ("a row without its library", "Halls 3 src/Halls/*\n", "expected 'module layer library pattern'"),
        ("a layer that is none", "Halls 9 - src/Halls/*\n", "Halls names the layer 9"),
        ("a pattern of more than a glob", "Halls 3 TrevaloModelData src/Halls/[ab]*\n", "a pattern holds"),
    ]

    def test_table_rows_the_build_reads_alike(self):
        with open(os.path.join(os.path.dirname(CHECK), "layers.txt"), encoding="utf-8") as stream:
            real = stream.read()
        for name, rows, text in self.TABLE_ROWS:
            with self.subTest(name):
                table = os.path.join(self.root, "layers.txt")
                write(self.root, "layers.txt", rows + real)
                result = self.run_check(table=table)
                self.assertEqual(result.returncode, 1 if text else 0, result.stdout)
                self.assertIn(text, result.stdout)


if __name__ == "__main__":
    unittest.main()
