/*
 * Keeps a version as one 32-bit word, built from three numbers or from text, and takes the fields
 * out again. Setting a single field goes through Pack, and the getters undo Pack with the matching
 * mask and shift, so these must change together. A raw word is stored unchecked, since any 32-bit
 * value splits into three valid fields.
 */
#include "kvCore/VersionNumber.h"

#include <QStringList>

namespace kelvon
{
namespace CoreLib
{
namespace DataTypes
{

namespace
{

constexpr int kMajorShift = 24;
constexpr int kMinorShift = 16;
constexpr quint32 kMajorMask = 0xFF000000u;
constexpr quint32 kMinorMask = 0x00FF0000u;
constexpr quint32 kBugfixMask = 0x0000FFFFu;

quint32 Pack(unsigned char major, unsigned char minor, unsigned short bugfix)
{
    // Each part is widened before its shift: an unsigned char would be promoted to signed int,
    // which a major number of 128 or more overflows at 24 bits. 1.2.3 becomes 0x01020003.
    return (quint32(major) << kMajorShift) | (quint32(minor) << kMinorShift) | quint32(bugfix);
}

// A part that is not a decimal integer counts as 0.
int PartValue(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    // Base 10 reads the padded "08" that ToString writes as 8. A number too large for an int fails
    // here and gives 0 instead of wrapping.
    const int value = parts.at(index).toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

VersionNumber::VersionNumber(unsigned char major, unsigned char minor, unsigned short bugfix)
    : m_value(Pack(major, minor, bugfix))
{
}

VersionNumber::VersionNumber(unsigned int value) : m_value(value) {}

VersionNumber::VersionNumber(const QString& text)
{
    FromString(text);
}

VersionNumber& VersionNumber::operator=(unsigned int value)
{
    m_value = value;
    return *this;
}

void VersionNumber::FromInt(unsigned int value)
{
    m_value = value;
}

unsigned int VersionNumber::ToInt() const
{
    return m_value;
}

void VersionNumber::FromString(const QString& text)
{
    // Empty parts are kept so that later numbers hold their place: "1..3" reads as 1.0.3, not
    // 1.3.0.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // The casts keep the low bits on purpose: a number wider than its
    // field wraps instead of being rejected.
    m_value = Pack(static_cast<unsigned char>(PartValue(parts, 0)), static_cast<unsigned char>(PartValue(parts, 1)),
        static_cast<unsigned short>(PartValue(parts, 2)));
}

QString VersionNumber::ToString() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(GetMajor())
        .arg(GetMinor(), 2, 10, QLatin1Char('0'))
        .arg(GetBugfix(), 2, 10, QLatin1Char('0'));
}

unsigned char VersionNumber::GetMajor() const
{
    return static_cast<unsigned char>((m_value & kMajorMask) >> kMajorShift);
}

unsigned char VersionNumber::GetMinor() const
{
    return static_cast<unsigned char>((m_value & kMinorMask) >> kMinorShift);
}

unsigned short VersionNumber::GetBugfix() const
{
    return static_cast<unsigned short>(m_value & kBugfixMask);
}

void VersionNumber::GetVersion(unsigned char& major, unsigned char& minor, unsigned short& bugfix) const
{
    major = GetMajor();
    minor = GetMinor();
    bugfix = GetBugfix();
}

void VersionNumber::SetMajor(unsigned char major)
{
    m_value = Pack(major, GetMinor(), GetBugfix());
}

void VersionNumber::SetMinor(unsigned char minor)
{
    m_value = Pack(GetMajor(), minor, GetBugfix());
}

void VersionNumber::SetBugfix(unsigned short bugfix)
{
    m_value = Pack(GetMajor(), GetMinor(), bugfix);
}

bool VersionNumber::IsNull() const
{
    // Text such as "0.0.0" or "abc" gives the same null version as default construction.
    return m_value == 0;
}

void VersionNumber::Clear()
{
    m_value = 0;
}

} // namespace DataTypes
} // namespace CoreLib
} // namespace kelvon
