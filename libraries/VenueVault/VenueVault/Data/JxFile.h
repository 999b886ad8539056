#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class QTemporaryFile;

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// A project file of a venue as the server lists it, with the downloaded
// bytes. CopyToTempFolder writes them into a temporary file of this record
// for the application to import; copies of the record start without one.
class JxFile
{
public:
    JxFile();
    explicit JxFile(const JxFile* other);
    JxFile(const JxFile& other);
    JxFile& operator=(const JxFile& other);
    ~JxFile();

    // The id of the venue the file belongs to.
    qint64 GetId() const;
    void SetId(qint64 id);
    QString GetFileName() const;
    void SetFileName(QString& name);
    QByteArray GetFileData() const;
    void SetFileData(QByteArray& data);
    QString GetJxVersion() const;
    void SetJxVersion(QString& version);
    // As the server sent it.
    QString GetUploadDate() const;
    void SetUploadDate(QString& date);

    int Size();
    static QString GetLabelAt(qint64 index);
    QVariant GetDataAt(qint64 index);

    // Whether the file name names a file alone, with no folder in it: only
    // such a name is written to disk.
    bool HasPlainFileName() const;
    // Writes the file's bytes into a new temporary file that only its owner
    // may read and write, named "<application>.XXXXXX-<file name>"; the
    // previous one of this record is removed first. True when all bytes
    // stand in it; false at once for a name that is not plain.
    bool CopyToTempFolder();
    // Why the last CopyToTempFolder could not write, as the system says.
    QString GetTempError() const;
    // The absolute path of the temporary file, empty without one.
    QString GetTempPath();
    // The file's own name in the name of such a temporary file, for the
    // user; the whole name for a path of another form.
    static QString FileNameOfTempPath(const QString& path);
    // Removes the temporary file from disk, once the application has read it.
    void RemoveTempFile();

private:
    qint64 m_elementCount = 5;
    qint64 m_id = -1;
    QString m_fileName = QLatin1String("");
    QByteArray m_fileData;
    QString m_jxVersion = QLatin1String("");
    QString m_uploadDate = QLatin1String("");
    std::unique_ptr<QTemporaryFile> m_tempFile;
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
