#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvon::SystemInfo
{
// The kernel's names, as uname(2) gives them.
struct KernelNames
{
    QString sysName;
    QString nodeName;
    QString release;
    QString version;
    QString machine;
};

// What statvfs(3) says of the file system that holds a path. The block
// counts are in units of blockSize (the fragment size).
struct VolumeFigures
{
    unsigned long long blockSize = 0;
    unsigned long long blocksTotal = 0;
    unsigned long long blocksFree = 0;
    unsigned long long blocksAvailable = 0;
    unsigned long long fileNodesTotal = 0;
    unsigned long long fileNodesFree = 0;
    bool readOnly = false;
};

enum class CaseQuestion
{
    Sensitive,
    Preserving
};

// Everything the Linux sections of the report read from the system goes
// through this interface: the files of /proc, /sys and /etc, the kernel's
// names, the file-system queries and the desktop's mail program. The
// report reads the running system; the tests give fixture copies.
class HostSource_Interface
{
public:
    virtual ~HostSource_Interface();

    // The content of a file named by its path on the system ("/proc/cpuinfo"),
    // at most a megabyte; a null array when it cannot be read.
    virtual QByteArray readFile(const QString& path) const = 0;
    // The names in a folder, sorted, without "." and ".."; empty when the
    // folder cannot be read.
    virtual QStringList entries(const QString& folder) const = 0;
    // The path a path resolves to through its symbolic links, as a path on
    // the system; empty when it does not exist.
    virtual QString resolvedPath(const QString& path) const = 0;
    virtual bool kernel(KernelNames& names) const = 0;
    virtual bool volume(const QString& path, VolumeFigures& figures) const = 0;
    // pathconf(3)'s way of answering a case question about a file system
    // of that type: a value, or -1 with the error in *error (EINVAL when the
    // file system cannot answer it).
    virtual long caseQuestion(
        const QString& path, const QString& fileSystemType, CaseQuestion question, int* error) const = 0;
    // The memory page size in bytes; 0 when unknown.
    virtual unsigned long long pageSize() const = 0;
    // The desktop file of the program that opens "mailto:" links; empty
    // with the reason when it cannot be told.
    virtual QString mailHandler(QString* reason) const = 0;
};

// The running system, or a copy of its files below another root folder.
class LinuxHostSource : public HostSource_Interface
{
public:
    explicit LinuxHostSource(const QString& root = QStringLiteral("/"));

    QByteArray readFile(const QString& path) const override;
    QStringList entries(const QString& folder) const override;
    QString resolvedPath(const QString& path) const override;
    bool kernel(KernelNames& names) const override;
    bool volume(const QString& path, VolumeFigures& figures) const override;
    long caseQuestion(
        const QString& path, const QString& fileSystemType, CaseQuestion question, int* error) const override;
    unsigned long long pageSize() const override;
    QString mailHandler(QString* reason) const override;

protected:
    QString onDisk(const QString& path) const;

private:
    QString m_root;
};

// The text of a small system file without its line end; empty when it
// cannot be read.
QString readLine(const HostSource_Interface& source, const QString& path);
} // namespace kelvon::SystemInfo
