#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Files made by a test and served as Qt resources under ":/Resources/",
// where the descriptors look for balloon and controller-setup files. The
// files are compiled into a binary resource with rcc and registered until
// the object goes away; use names no other registered bundle uses.
class TestResources
{
public:
    TestResources() = default;
    ~TestResources();
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

    void Add(const QString& name, const QByteArray& content);
    // Builds and registers the bundle; false (with the reason in
    // GetError()) when rcc fails.
    bool Register();
    QString GetError() const { return m_error; }

private:
    QTemporaryDir m_directory;
    QMap<QString, QByteArray> m_files;
    QString m_rccPath;
    QString m_error;
};
