#pragma once

#include <QString>
#include <QStringList>

namespace kelvon::SystemInfo
{
class HostSource_Interface;

// The line end of every report line.
extern const QString sNewLine;

// 72 minus signs and a line end; closes each section of the Qt part.
QString separator();

// The whole plain-text support report: the Linux part, the Qt part and,
// unless leaveOutOpenGL, the OpenGL part. Built on the GUI thread; it
// carries the machine's identifying data, but no secret of the process
// environment (masked).
QString allInfos(bool leaveOutOpenGL);
// The same with the Linux part read from that source.
QString allInfos(bool leaveOutOpenGL, const HostSource_Interface& source);

// The library's version: build, minor and major, in that order.
void libVersion(int& build, int& minor, int& major);
QString libVersionString();

// The running system in one line, for the update check: the distribution
// with its version and code name, the kernel and the machine, as in
// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64, x86_64". Touches
// no GUI object.
QString platformName();

// The sections of the Qt part, each whole lines ending with sNewLine.
QString qtDateTime();
QString qtGlobal();
QString qtCoreApplication();
QString qtLocale();
QString qtScreens();
QString qtDesktop();
QString qtDesktopServices();
QString qtAccessibility();
QString qtPrinterInfo();
QString qtHostInfo();
QString qtSystemEnvironment();
// The environment section for that list of "NAME=value" entries.
QString qtSystemEnvironment(const QStringList& environment);
} // namespace kelvon::SystemInfo
