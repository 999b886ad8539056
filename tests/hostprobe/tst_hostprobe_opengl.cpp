/*
 * Checks the OpenGL scan against a live context: the version record, the text built from it and
 * its place in the full report. The slots share the static versionInfoCache, and Qt Test runs them
 * in declaration order, so the first one must meet the cache unfilled. It later overwrites a
 * cached name on purpose and puts the real result back, because the next slot compares its text
 * with the cached version.
 */
#include "HostProbe/HostProbe/HostProbe.h"
#include "HostProbe/HostProbe/ScanOpenGLInfo.h"

#include <QApplication>
#include <QtTest>

using namespace kelvon::SystemInfo;

// The OpenGL part on a display with OpenGL (Mesa's software renderer
// under Xvfb).
class TestHostProbeOpenGL : public QObject
{
    Q_OBJECT

private slots:
    void versionIsScannedOnce()
    {
        QCOMPARE(ScanOpenGLInfo::versionInfoCache.notScanned, true);
        const COpenGLVersionInfo first = ScanOpenGLInfo::GetOpenGLVersionCached();
        QCOMPARE(first.notScanned, false);
        QVERIFY2(first.majorVersion >= 2, qPrintable(first.versionName));
        QVERIFY(first.minorVersion >= 0);
        QCOMPARE(first.versionName, ScanOpenGLInfo::VersionFromFlags(first.versionFlags).versionName);
        // A later scan fills nothing; the cache keeps the first.
        ScanOpenGLInfo::versionInfoCache.versionName = QStringLiteral("kept");
        QCOMPARE(ScanOpenGLInfo::GetOpenGLVersionCached().versionName, QStringLiteral("kept"));
        // GetOpenGLVersion goes past the cache: it still gives the scanned name while the cache
        // holds "kept".
        QCOMPARE(ScanOpenGLInfo::GetOpenGLVersion().versionName, first.versionName);
        ScanOpenGLInfo::versionInfoCache = first;
    }

    void directCallsReadTheContext()
    {
        QString text;
        ScanOpenGLInfo(nullptr).getInfo(text);
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("#### QGLFormat #### "));
        QCOMPARE(lines.value(1), QStringLiteral("hasOpenGL         1"));
        const COpenGLVersionInfo version = ScanOpenGLInfo::GetOpenGLVersionCached();
        QCOMPARE(lines.value(3),
            QStringLiteral("openGLVersionFlags 0x%1 %2").arg(version.versionFlags, 0, 16).arg(version.versionName));
        QCOMPARE(
            lines.value(4), QStringLiteral("#### Direct OpenGL calls (using QGLWidget with default QGLFormat) ####"));
        // The prefix is 27 characters long, so a size above 27 means that a version text follows
        // it.
        QVERIFY2(lines.value(5).startsWith(QStringLiteral("glGetString(GL_VERSION)  = ")) && lines.value(5).size() > 27,
            qPrintable(lines.value(5)));
        QVERIFY2(lines.value(6).startsWith(QStringLiteral("glGetString(GL_VENDOR)   = Mesa"))
                || lines.value(6).contains(QStringLiteral("VMware")),
            qPrintable(lines.value(6)));
        QVERIFY(lines.value(7).startsWith(QStringLiteral("glGetString(GL_RENDERER) = ")));
        QVERIFY(lines.value(8).startsWith(QStringLiteral("glGetString(GL_EXTENSIONS) = GL_")));
        // The text ends with a line break, so nine lines split into ten entries, the last one
        // empty.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.value(9), QString());
    }

    void reportEndsWithTheOpenGLPart()
    {
        QString openGL;
        ScanOpenGLInfo(nullptr).getInfo(openGL);
        const QString report = allInfos(false);
        // The report adds one separator after this part; with true as argument the part is left
        // out.
        QVERIFY(report.endsWith(openGL + separator()));
        QVERIFY(!allInfos(true).contains(QStringLiteral("#### QGLFormat ####")));
    }
};

QTEST_MAIN(TestHostProbeOpenGL)
#include "tst_hostprobe_opengl.moc"
