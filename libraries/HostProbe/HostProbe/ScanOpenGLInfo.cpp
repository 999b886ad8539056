/*
 * Finds out which OpenGL version the machine offers and writes the OpenGL part of the report. A
 * scan first checks that a context can be created, then asks Qt for its version flags and turns
 * them into a name and numbers through an ordered table. The first result sought through the cache
 * is kept for the whole process. The report takes its version from that cache, but probes for
 * OpenGL anew and reads the driver's strings through a temporary widget.
 */
#include "HostProbe/HostProbe/ScanOpenGLInfo.h"

#include <QGLFormat>
#include <QGLWidget>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace kelvon::SystemInfo
{
// Starts with notScanned true, which marks it as unfilled. No lock guards it, so calls that may
// fill it belong on one thread.
COpenGLVersionInfo ScanOpenGLInfo::versionInfoCache;

namespace
{
struct FlagName
{
    QGLFormat::OpenGLVersionFlag flag;
    const char* name;
    int major;
    int minor;
};

// The order decides: the highest desktop version wins over every OpenGL ES
// flag.
const FlagName flagNames[] = {
    {QGLFormat::OpenGL_Version_4_3, "OpenGL 4.3", 4, 3},
    {QGLFormat::OpenGL_Version_4_2, "OpenGL 4.2", 4, 2},
    {QGLFormat::OpenGL_Version_4_1, "OpenGL 4.1", 4, 1},
    {QGLFormat::OpenGL_Version_4_0, "OpenGL 4.0", 4, 0},
    {QGLFormat::OpenGL_Version_3_3, "OpenGL 3.3", 3, 3},
    {QGLFormat::OpenGL_Version_3_2, "OpenGL 3.2", 3, 2},
    {QGLFormat::OpenGL_Version_3_1, "OpenGL 3.1", 3, 1},
    {QGLFormat::OpenGL_Version_3_0, "OpenGL 3.0", 3, 0},
    {QGLFormat::OpenGL_Version_2_1, "OpenGL 2.1", 2, 1},
    {QGLFormat::OpenGL_Version_2_0, "OpenGL 2.0", 2, 0},
    {QGLFormat::OpenGL_Version_1_5, "OpenGL 1.5", 1, 5},
    {QGLFormat::OpenGL_Version_1_4, "OpenGL 1.4", 1, 4},
    {QGLFormat::OpenGL_Version_1_3, "OpenGL 1.3", 1, 3},
    {QGLFormat::OpenGL_Version_1_2, "OpenGL 1.2", 1, 2},
    {QGLFormat::OpenGL_Version_1_1, "OpenGL 1.1", 1, 1},
    {QGLFormat::OpenGL_ES_Version_2_0, "OpenGL ES 2.0", -1, -1},
    {QGLFormat::OpenGL_ES_Common_Version_1_1, "OpenGL ES Common 1.1", -1, -1},
    {QGLFormat::OpenGL_ES_Common_Version_1_0, "OpenGL ES Common 1.0", -1, -1},
    {QGLFormat::OpenGL_ES_CommonLite_Version_1_1, "OpenGL ES Common Lite 1.1", -1, -1},
    {QGLFormat::OpenGL_ES_CommonLite_Version_1_0, "OpenGL ES Common Lite 1.0", -1, -1},
};

// Whether OpenGL can be had at all. A platform may claim it and yet give
// no context (offscreen without an X display); Qt's legacy module then
// fails inside its version query, so it is asked only after a context of
// the default format could be created.
bool openGLUsable()
{
    if (!QGLFormat::hasOpenGL())
        return false;
    // The probe is never made current and goes away on return, so it needs no surface.
    QOpenGLContext probe;
    return probe.create();
}

// Gives an empty string without functions or when glGetString returns null, as it does for
// GL_EXTENSIONS in a core profile; the report line then ends after its "=".
QString glText(QOpenGLFunctions* functions, GLenum name)
{
    const GLubyte* text = functions ? functions->glGetString(name) : nullptr;
    return text ? QString::fromLatin1(reinterpret_cast<const char*>(text)) : QString();
}
} // namespace

ScanOpenGLInfo::ScanOpenGLInfo(QObject* parent) : QObject(parent) {}

COpenGLVersionInfo ScanOpenGLInfo::VersionFromFlags(int versionFlags)
{
    COpenGLVersionInfo info;
    // Set even when no flag is known, so that a scan that found nothing is cached too and not
    // repeated.
    info.notScanned = false;
    info.versionFlags = versionFlags;
    info.versionName = QStringLiteral("not recognized");
    for (const FlagName& entry : flagNames)
    {
        // Qt also sets the flags of the lower versions: a 2.1 driver has those for 2.0 and 1.5 as
        // well, so the loop must stop at the first match.
        if (versionFlags & entry.flag)
        {
            info.versionName = QLatin1String(entry.name);
            info.majorVersion = entry.major;
            info.minorVersion = entry.minor;
            break;
        }
    }
    return info;
}

COpenGLVersionInfo ScanOpenGLInfo::GetOpenGLVersion()
{
    // Without a usable context the flags count as 0, which gives "not recognized" and version
    // numbers of -1.
    return VersionFromFlags(openGLUsable() ? int(QGLFormat::openGLVersionFlags()) : 0);
}

COpenGLVersionInfo ScanOpenGLInfo::GetOpenGLVersionCached()
{
    if (versionInfoCache.notScanned)
        versionInfoCache = GetOpenGLVersion();
    return versionInfoCache;
}

void ScanOpenGLInfo::getInfo(QString& text)
{
    text.clear();
    const bool hasOpenGL = openGLUsable();
    const bool hasOverlays = QGLFormat::hasOpenGLOverlays();
    text += QStringLiteral("#### QGLFormat #### \n");
    text += QStringLiteral("hasOpenGL         %1\n").arg(hasOpenGL ? 1 : 0);
    text += QStringLiteral("hasOpenGLOverlays %1\n").arg(hasOverlays ? 1 : 0);
    const COpenGLVersionInfo version = GetOpenGLVersionCached();
    // The flags are written in hexadecimal; with none set the line ends in "0x0 not recognized".
    text += QStringLiteral("openGLVersionFlags 0x%1 %2\n").arg(version.versionFlags, 0, 16).arg(version.versionName);
    // The widget below needs a working context, so without one the report ends after the QGLFormat
    // lines.
    if (!hasOpenGL)
        return;
    // Never shown: the widget exists only for its context.
    QGLWidget widget(nullptr, nullptr, Qt::WindowFlags());
    widget.makeCurrent();
    QOpenGLContext* context = widget.context() ? widget.context()->contextHandle() : nullptr;
    // makeCurrent returns nothing, so its success is checked by comparing contexts. If it failed,
    // functions stays null and the four strings below come out empty.
    QOpenGLFunctions* functions =
        context && QOpenGLContext::currentContext() == context ? context->functions() : nullptr;
    text += QStringLiteral("#### Direct OpenGL calls (using QGLWidget with default QGLFormat) ####\n");
    text += QStringLiteral("glGetString(GL_VERSION)  = %1\n").arg(glText(functions, GL_VERSION));
    text += QStringLiteral("glGetString(GL_VENDOR)   = %1\n").arg(glText(functions, GL_VENDOR));
    text += QStringLiteral("glGetString(GL_RENDERER) = %1\n").arg(glText(functions, GL_RENDERER));
    text += QStringLiteral("glGetString(GL_EXTENSIONS) = %1\n").arg(glText(functions, GL_EXTENSIONS));
    // Leaves no context current; a caller that had its own current must make it current again.
    widget.doneCurrent();
}
} // namespace kelvon::SystemInfo
