#include "VenueVault/VenueVault/Data/JxFile.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
JxFile::JxFile() = default;

JxFile::JxFile(const JxFile* other) : JxFile(*other) {}

JxFile::JxFile(const JxFile& other)
    : m_id(other.m_id), m_fileName(other.m_fileName), m_fileData(other.m_fileData), m_jxVersion(other.m_jxVersion),
      m_uploadDate(other.m_uploadDate)
{
}

JxFile& JxFile::operator=(const JxFile& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_fileName = other.m_fileName;
    m_fileData = other.m_fileData;
    m_jxVersion = other.m_jxVersion;
    m_uploadDate = other.m_uploadDate;
    m_tempFile.reset();
    return *this;
}

// The last temporary file goes with its record: nothing may read it any more.
JxFile::~JxFile() = default;

qint64 JxFile::GetId() const
{
    return m_id;
}

void JxFile::SetId(qint64 id)
{
    m_id = id;
}

QString JxFile::GetFileName() const
{
    return m_fileName;
}

void JxFile::SetFileName(QString& name)
{
    m_fileName = name;
}

QByteArray JxFile::GetFileData() const
{
    return m_fileData;
}

void JxFile::SetFileData(QByteArray& data)
{
    m_fileData = data;
}

QString JxFile::GetJxVersion() const
{
    return m_jxVersion;
}

void JxFile::SetJxVersion(QString& version)
{
    m_jxVersion = version;
}

QString JxFile::GetUploadDate() const
{
    return m_uploadDate;
}

void JxFile::SetUploadDate(QString& date)
{
    m_uploadDate = date;
}

int JxFile::Size()
{
    return int(m_elementCount);
}

QString JxFile::GetLabelAt(qint64 index)
{
    switch (index)
    {
    case 0:
        return QStringLiteral("ID");
    case 1:
        return QStringLiteral("FileName");
    case 2:
        return QStringLiteral("FileData");
    case 3:
        return QStringLiteral("JXVersion");
    case 4:
        return QStringLiteral("UploadDate");
    default:
        return QString();
    }
}

QVariant JxFile::GetDataAt(qint64 index)
{
    switch (index)
    {
    case 0:
        return m_id;
    case 1:
        return m_fileName;
    case 2:
        return m_fileData;
    case 3:
        return m_jxVersion;
    case 4:
        return m_uploadDate;
    default:
        return QVariant();
    }
}

bool JxFile::HasPlainFileName() const
{
    // The name comes from the venue server. One that names folders would
    // place the copy wherever they lead, once a folder of the template's
    // literal name exists, which anyone may make in a shared temporary
    // folder: such a name gets no copy.
    return !m_fileName.contains(QLatin1Char('/')) && !m_fileName.contains(QLatin1Char('\\'));
}

bool JxFile::CopyToTempFolder()
{
    m_tempFile.reset();
    m_tempFile = std::make_unique<QTemporaryFile>();
    if (!HasPlainFileName())
        return false;
    m_tempFile->setFileTemplate(m_tempFile->fileTemplate() + QLatin1Char('-') + m_fileName);
    if (!m_tempFile->open())
        return false;
    // QTemporaryFile creates its file for the owner alone; say so, as the
    // downloaded project may hold what its uploader shared with this user only.
    if (!m_tempFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const qint64 written = m_tempFile->write(m_fileData);
    const bool flushed = m_tempFile->flush();
    if (written < 0 || !flushed || m_tempFile->error() != QFileDevice::NoError)
        return false;
    return written == m_fileData.size();
}

QString JxFile::GetTempError() const
{
    return m_tempFile ? m_tempFile->errorString() : QString();
}

QString JxFile::GetTempPath()
{
    if (!m_tempFile || m_tempFile->fileName().isEmpty())
        return QString();
    return QFileInfo(m_tempFile->fileName()).absoluteFilePath();
}

QString JxFile::FileNameOfTempPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The template's "XXXXXX" stands for as many characters in the name.
    const QString prefix = QFileInfo(QTemporaryFile().fileTemplate()).fileName() + QLatin1Char('-');
    const QString fixed = prefix.left(prefix.indexOf(QLatin1String("XXXXXX")));
    if (name.size() > prefix.size() && name.startsWith(fixed) && name.at(prefix.size() - 1) == QLatin1Char('-'))
        return name.mid(prefix.size());
    return name;
}

void JxFile::RemoveTempFile()
{
    m_tempFile.reset();
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
