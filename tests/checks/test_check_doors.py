#!/usr/bin/env python3
"""The check of the doors on small trees of its own, compiled with the
build's own compiler and Qt flags: for every door of scripts/doors.txt a
reference planted through an alias, a template, a macro and a function
pointer (and the door's other forms: a form's box, a derived class, a
statement's text) fails, in src/, libraries/ and platform/ alike; what
goes through the house's own classes passes; an allowed object passes, and
an allowed row whose object refers to nothing of its door, a row without
its reason and a missing object fail."""

import os
import re
import subprocess
import unittest

from build_check_case import BuildCheckCase

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "doors.txt")

HEAD = ("#include <QComboBox>\n#include <QDomDocument>\n#include <QFontComboBox>\n#include <QInputDialog>\n"
        "#include <QMessageBox>\n#include <QObject>\n#include <QSharedPointer>\n#include <QSqlDatabase>\n"
        "#include <QSqlQuery>\n#include <QFutureWatcher>\n#include <QThread>\n#include <QThreadPool>\n#include <QXmlStreamReader>\n"
        "#include <QtConcurrent>\n#include <sqlite3.h>\n#include <thread>\n")
APPLICATION = "class Preferences;\nnamespace ApplicationInstance\n{\nPreferences* GetPreferences();\n}\n"
LOOK = ("class Preferences\n{\npublic:\n    bool IsDayMode() const;\n    void DayModeChanged(bool dayMode);\n};\n"
        "class ProjectSettings\n{\npublic:\n    int GetMeasuringUnits() const;\n    int GetTemperatureUnit() const;\n};\n")

# door: {form: code}; each form is a unit of its own.
PLANTED = {
    "databases": {
        "alias": "using Connections = QSqlDatabase;\nvoid Open() { Connections::addDatabase(\"QSQLITE\", \"c\"); }\n",
        "template": "template <typename D>\nvoid Copy() { D::cloneDatabase(QString(\"a\"), QString(\"b\")); }\n"
                    "void Open() { Copy<QSqlDatabase>(); }\n",
        "macro": "#define OPEN_RAW(path, handle) sqlite3_open_v2(path, handle, SQLITE_OPEN_READONLY, nullptr)\n"
                 "int Open(sqlite3** handle) { return OPEN_RAW(\"x\", handle); }\n",
        "function pointer": "QSqlDatabase (*const add)(const QString&, const QString&) = &QSqlDatabase::addDatabase;\n"
                            "QSqlDatabase Open() { return add(\"QSQLITE\", \"c\"); }\n",
        "plain sqlite3_open": "int Open(sqlite3** handle) { return sqlite3_open(\"x\", handle); }\n",
    },
    "attached-databases": {
        "an attach in UTF-16": "void Attach(QSqlQuery& query, const QString& path)\n"
                               "{ query.exec(QStringLiteral(\"ATTACH DATABASE '%1' AS other\").arg(path)); }\n",
        "an attach in UTF-8": "int Attach(sqlite3* handle)\n"
                              "{ return sqlite3_exec(handle, \"attach ? as other\", nullptr, nullptr, nullptr); }\n",
    },
    "combo-boxes": {
        "alias": "using Box = QComboBox;\nQWidget* Make(QWidget* parent) { return new Box(parent); }\n",
        "template": "template <typename W>\nQWidget* Make(QWidget* parent) { return new W(parent); }\n"
                    "QWidget* Box(QWidget* parent) { return Make<QComboBox>(parent); }\n",
        "macro": "#define FONT_BOX(parent) new QFontComboBox(parent)\nQWidget* Make(QWidget* p) { return FONT_BOX(p); }\n",
        "function pointer": "QString (*const ask)(QWidget*, const QString&, const QString&, const QStringList&, int, bool,"
                            " bool*, Qt::WindowFlags, Qt::InputMethodHints) = &QInputDialog::getItem;\n"
                            "QString Ask() { return ask(nullptr, \"t\", \"l\", {}, 0, false, nullptr, {}, {}); }\n",
        "a shared pointer's create": "QSharedPointer<QComboBox> Make() { return QSharedPointer<QComboBox>::create(); }\n",
        "a derived class": "class Mine : public QComboBox\n{\npublic:\n    using QComboBox::QComboBox;\n};\n"
                           "QWidget* Make() { return new Mine; }\n",
        "a form's box named first": "#include \"ui_Form.h\"\nvoid Build(QWidget* widget) { Ui::Form form; "
                                    "form.setupUi(widget); }\n",
    },
    "xml-readers": {
        "alias": "using Reader = QXmlStreamReader;\nbool Read(const QByteArray& bytes) { Reader reader(bytes); "
                 "return reader.readNextStartElement(); }\n",
        "template": "template <typename R>\nbool Read(const QString& text) { R reader(text); "
                    "return reader.atEnd(); }\nbool Go() { return Read<QXmlStreamReader>(\"<a/>\"); }\n",
        "macro": "#define PARSE(document, text) (document).setContent(text)\n"
                 "bool Read(QDomDocument& document) { return PARSE(document, QString(\"<a/>\")); }\n",
        "member pointer": "bool (QDomDocument::*const parse)(const QByteArray&, bool, QString*, int*, int*) = "
                          "&QDomDocument::setContent;\nbool Read(QDomDocument& d) { return (d.*parse)(\"<a/>\", "
                          "false, nullptr, nullptr, nullptr); }\n",
        "a parse after a URL": "bool Read(QDomDocument& d) { const QString url = \"http://x\"; "
                               "return d.setContent(url); }\n",
        "a call split before its bracket, in a .cxx": "bool Read(QDomDocument& d)\n{\n    return d.setContent\n"
                                                      "        (QString(\"<a/>\"));\n}\n",
    },
    "threads": {
        "alias": "using Threads = QThreadPool;\nstruct Steps\n{\n    Threads workers;\n};\n"
                 "void Go(Steps& steps, QRunnable* task) { steps.workers.start(task); }\n",
        "template": "template <typename T>\nvoid Go(T& thread) { thread.start(); }\nclass Worker : public QThread\n{\n"
                    "    void run() override {}\n};\nvoid Start() { Worker worker; Go(worker); worker.wait(); }\n",
        "macro": "#define SPAWN(work) std::thread(work).detach()\nvoid Start() { SPAWN([] {}); }\n",
        "function pointer": "void (QThread::*const go)(QThread::Priority) = &QThread::start;\n"
                            "void Start(QThread& thread) { (thread.*go)(QThread::InheritPriority); }\n",
        "QThread::create": "void Start() { QThread::create([] {})->start(); }\n",
        "Qt's global pool": "void Start() { QtConcurrent::run([] {}); }\n",
        "a reference to a pool": "void Start(QThreadPool& threads, QRunnable* task) { auto& pool = threads; "
                                 "pool.tryStart(task); }\n",
        "moveToThread": "void Move(QObject& object, QThread& thread) { object.moveToThread(&thread); }\n",
    },
    "task-waits": {
        "alias": "using Task = QFuture<int>;\nint Get(const Task& task) { return task.result(); }\n",
        "template": "template <typename F>\nvoid Wait(F& future) { future.waitForFinished(); }\n"
                    "void Go(QFuture<void>& future) { Wait(future); }\n",
        "macro": "#define WAIT(watcher) (watcher).waitForFinished()\nvoid Go(QFutureWatcher<int>& w) { WAIT(w); }\n",
        "function pointer": "void (QFutureWatcherBase::*const wait)() = &QFutureWatcherBase::waitForFinished;\n"
                            "void Go(QFutureWatcher<int>& watcher) { (watcher.*wait)(); }\n",
    },
    "questions": {
        "alias": "using Box = QMessageBox;\nint Ask() { return Box::question(nullptr, \"t\", \"wipe it?\"); }\n",
        "template": "template <typename B>\nint Ask() { return B::warning(nullptr, \"t\", \"x\", B::Yes | B::No); }\n"
                    "int Go() { return Ask<QMessageBox>(); }\n",
        "macro": "#define CRITICAL(text) QMessageBox::critical(nullptr, \"t\", text)\nint Ask() { return CRITICAL(\"x\"); }\n",
        "function pointer": "QMessageBox::StandardButton (*const ask)(QWidget*, const QString&, const QString&, "
                            "QMessageBox::StandardButtons, QMessageBox::StandardButton) = &QMessageBox::question;\n"
                            "int Ask() { return ask(nullptr, \"t\", \"x\", QMessageBox::Yes, QMessageBox::No); }\n",
        "a box of its own": "int Ask() { QMessageBox box(QMessageBox::Warning, \"t\", \"x\", QMessageBox::Yes | "
                            "QMessageBox::No); return box.exec(); }\n",
    },
    "application-global": {
        "alias": APPLICATION + "namespace App = ApplicationInstance;\nPreferences* Get() { return App::GetPreferences(); }\n",
        "template": APPLICATION + "template <int>\nPreferences* Get() { return ApplicationInstance::GetPreferences(); }\n"
                    "Preferences* Go() { return Get<1>(); }\n",
        "macro": APPLICATION + "#define PREFERENCES ApplicationInstance::GetPreferences()\n"
                 "Preferences* Get() { return PREFERENCES; }\n",
        "function pointer": APPLICATION + "Preferences* (*const get)() = &ApplicationInstance::GetPreferences;\n"
                            "Preferences* Go() { return get(); }\n",
    },
    "look-and-units": {
        "alias": LOOK + "using Look = Preferences;\nbool Day(const Look& look) { return look.IsDayMode(); }\n",
        "template": LOOK + "template <typename S>\nint Units(const S& s) { return s.GetMeasuringUnits(); }\n"
                    "int Go(const ProjectSettings& s) { return Units(s); }\n",
        "macro": LOOK + "#define TEMPERATURE_UNIT(s) (s).GetTemperatureUnit()\n"
                 "int Unit(const ProjectSettings& s) { return TEMPERATURE_UNIT(s); }\n",
        "function pointer": LOOK + "bool (Preferences::*const day)() const = &Preferences::IsDayMode;\n"
                            "bool Go(const Preferences& look) { return (look.*day)(); }\n",
        "the look's signal": LOOK + "void (Preferences::*const heard)(bool) = &Preferences::DayModeChanged;\n"
                             "void Go(Preferences& look) { (look.*heard)(true); }\n",
    },
}

# Forms the issue of each door named in a folder of their own; the rest go
# round src/, libraries/ and platform/.
FOLDER = {("threads", "macro"): "platform/Planted", ("databases", "function pointer"): "libraries/Planted",
          ("combo-boxes", "a form's box named first"): "src/Planted"}

# Through the house's own classes, and what no door guards.
FINE = ("class ComboBox : public QComboBox\n{\npublic:\n    explicit ComboBox(QWidget* parent);\n};\n"
        "QWidget* Box(QWidget* parent) { return new ComboBox(parent); }\n"
        "QComboBox* AsBox(QObject* object) { return qobject_cast<QComboBox*>(object); }\n"
        "QSqlDatabase Existing() { return QSqlDatabase::database(\"c\"); }\n"
        "int Threads(QThreadPool& pool) { return pool.maxThreadCount(); }\n"
        "bool Running(QThread& thread) { return thread.isRunning(); }\n"
        "void Step(QThread& thread) { thread.quit(); thread.wait(); }\n"
        "int Button() { return QMessageBox::Yes; }\n"
        "QString Said() { return QStringLiteral(\"Attach the file to the project\"); }\n")

FORM = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n <class>Form</class>\n'
        ' <widget class="QWidget" name="Form">\n  <layout class="QVBoxLayout" name="layout">\n'
        '   <item>\n    <widget name="box" class="QComboBox"/>\n   </item>\n  </layout>\n </widget>\n</ui>\n')


def door_rows():
    with open(TABLE, encoding="utf-8") as stream:
        return [line for line in stream if line.startswith("door ")]


def own_sources():
    return [line.split()[2] for line in door_rows() if line.split()[2] != "-"]


def unit_name(door, form):
    return re.sub(r"\W", "", "".join(word.capitalize() for word in (door + " " + form).split()))


class CheckDoors(BuildCheckCase):
    CHECK_SCRIPT = "check-doors.py"

    def write_tree(self, allowed=""):
        self.write("scripts/doors.txt", "".join(door_rows()) + allowed)
        for own in own_sources():
            self.write(own, "// the door\n")

    def test_every_planted_reference_fails_in_every_folder(self):
        self.write_tree()
        # The form's generated code, as the build's AUTOUIC makes it.
        self.write("src/Planted/Form.ui", FORM)
        subprocess.run(["uic", "-o", os.path.join(self.root, "src/Planted/ui_Form.h"),
                        os.path.join(self.root, "src/Planted/Form.ui")],
                       check=True, env=dict(os.environ, PATH="/usr/lib/qt5/bin:" + os.environ.get("PATH", "")))
        units = {}
        folders = ["src/Planted", "libraries/Planted", "platform/Planted"]
        for number, (door, forms) in enumerate(PLANTED.items()):
            for index, (form, code) in enumerate(forms.items()):
                folder = FOLDER.get((door, form), folders[(number + index) % len(folders)])
                path = f"{folder}/{unit_name(door, form)}.{'cxx' if '.cxx' in form else 'cpp'}"
                self.write(path, HEAD + code)
                units[path] = (door, form)
        self.write("src/Planted/Fine.cpp", HEAD + FINE)
        self.compile(sorted(units) + ["src/Planted/Fine.cpp"])
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        for path, (door, form) in units.items():
            with self.subTest(door=door, form=form):
                self.assertRegex(result.stderr, re.escape(path) + r": refers to .* past the door " + re.escape(door))
        self.assertNotIn("Fine.cpp", result.stderr)

    def test_an_allowed_object_passes_and_its_row_lives_by_its_reference(self):
        allowed = ("databases src/Project/Data/Save.cpp the save's new file, made empty beside the project\n"
                   "threads src/Maps/Quiet.cpp a row whose object starts nothing\n")
        self.write_tree(allowed)
        self.write("src/Project/Data/Save.cpp", HEAD + PLANTED["databases"]["alias"])
        self.write("src/Maps/Quiet.cpp", HEAD + FINE)
        self.compile(["src/Project/Data/Save.cpp", "src/Maps/Quiet.cpp"])
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertNotIn("src/Project/Data/Save.cpp:", result.stderr)
        self.assertIn("src/Maps/Quiet.cpp no longer refers to the door threads", result.stderr)
        self.write_tree(allowed.splitlines(keepends=True)[0])
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_row_without_its_reason_and_an_unbuilt_object_fail(self):
        self.write_tree("databases src/Project/Data/Save.cpp\n")
        self.write("src/Project/Data/Save.cpp", HEAD + FINE)
        self.write_commands(["src/Project/Data/Save.cpp"])
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("scripts/doors.txt:", result.stderr)
        self.assertIn("an allowed row is: DOOR SOURCE reason", result.stderr)
        self.assertIn("not built", result.stderr)


if __name__ == "__main__":
    unittest.main()
