#pragma once

#include <QObject>
#include <QString>

namespace kelvon::SystemInfo
{
// The OpenGL version the machine offers, as Qt's legacy OpenGL module
// reports it.
struct COpenGLVersionInfo
{
    bool notScanned = true;
    int versionFlags = 0;
    // Desktop OpenGL only: -1 when none was found (OpenGL ES too).
    int majorVersion = -1;
    int minorVersion = -1;
    QString versionName;
};

class ScanOpenGLInfo : public QObject
{
    Q_OBJECT

public:
    explicit ScanOpenGLInfo(QObject* parent);

    // A fresh scan; the cache stays as it is.
    static COpenGLVersionInfo GetOpenGLVersion();
    // The first scan of the process, scanning now when there was none.
    static COpenGLVersionInfo GetOpenGLVersionCached();
    // What a set of QGLFormat::OpenGLVersionFlags says: the highest desktop
    // version, else the first OpenGL ES kind, else "not recognized".
    static COpenGLVersionInfo VersionFromFlags(int versionFlags);

    // Replaces text with the OpenGL part of the report. Makes an OpenGL
    // context current when the platform offers OpenGL: GUI thread only.
    // "hasOpenGL" is 1 only when a context can be created, whatever the
    // platform claims.
    void getInfo(QString& text);

    static COpenGLVersionInfo versionInfoCache;
};
} // namespace kelvon::SystemInfo
