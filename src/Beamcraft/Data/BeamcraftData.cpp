/*
 * Holds the filter settings of one or more ways and converts them to and from a little-endian byte
 * block. The block is a fixed header followed, way by way, by gain, delay, FIR coefficients, IIR
 * stages and trim stages. The counts in the header rule everything else: SizeFor derives the block
 * length from them, ResizeLists fits the flat lists to them, and the accessors check their indices
 * against them. The major version decides which fields exist: trim stages from 5, a free number of
 * trim settings from 6, the environment values from 8. Before toBlob the caller must provide a
 * buffer of size() bytes.
 */
#include "Beamcraft/Data/BeamcraftData.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace
{

// The payload starts at this offset, although the last header field ends at byte 230.
constexpr quint32 HeaderBytes = 256;
// A stage is four values of 4 bytes each: type, frequency, q and gain.
constexpr quint32 StageBytes = 16;

// Works at any address, which the layout needs: the float at offset 226, for one, is not aligned
// to 4 bytes.
template <typename T>
T ReadLe(const unsigned char* at)
{
    return qFromLittleEndian<T>(at);
}

template <typename T>
void WriteLe(unsigned char* at, T value)
{
    qToLittleEndian<T>(value, at);
}

// Byte order is settled on the integer and the bits are then copied into the float, which avoids
// reading memory through a pointer of the wrong type. The bytes 00 00 80 3F give 0x3F800000, which
// is 1.0.
float ReadFloat(const unsigned char* at)
{
    const quint32 bits = ReadLe<quint32>(at);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void WriteFloat(unsigned char* at, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLe<quint32>(at, bits);
}

// The offsets must match those of WriteStage and add up to StageBytes, by which the callers
// advance.
void ReadStage(const unsigned char* at, kvIIRParam& stage)
{
    stage.type = ReadLe<quint32>(at);
    stage.frequency = ReadFloat(at + 4);
    stage.q = ReadFloat(at + 8);
    stage.gain = ReadFloat(at + 12);
}

void WriteStage(unsigned char* at, const kvIIRParam& stage)
{
    WriteLe<quint32>(at, stage.type);
    WriteFloat(at + 4, stage.frequency);
    WriteFloat(at + 8, stage.q);
    WriteFloat(at + 12, stage.gain);
}

// Floats are compared exactly, so a stage that holds a NaN is not even equal to itself.
bool SameStage(const kvIIRParam& a, const kvIIRParam& b)
{
    return a.type == b.type && a.frequency == b.frequency && a.q == b.q && a.gain == b.gain;
}

// Copies at most capacity - 1 bytes of text and fills the rest of those
// bytes with NUL; the last byte of the buffer stays as it was.
void CopyText(char* buffer, std::size_t capacity, const char* text)
{
    // Written as i + 1 < capacity, as capacity - 1 would wrap around for a capacity of 0. With
    // capacity 16 and "abc", bytes 0 to 2 take the text and bytes 3 to 14 become NUL. Reading
    // stops after capacity - 1 bytes even if the text has no terminator.
    std::size_t i = 0;
    for (; i + 1 < capacity && text[i] != '\0'; ++i)
        buffer[i] = text[i];
    for (; i + 1 < capacity; ++i)
        buffer[i] = '\0';
}

} // namespace

BeamcraftData::BeamcraftData() : m_data(new Data) {}

BeamcraftData::BeamcraftData(const unsigned char* blob, std::size_t length) : m_data(new Data)
{
    // The outcome is the caller's to learn through fromBlob; a constructor
    // has no result.
    (void)fromBlob(blob, length);
}

// Starts from a fresh Data, since the assignment needs a target to write into. Each object thus
// owns its own Data, on which the delete in the destructor relies.
BeamcraftData::BeamcraftData(const BeamcraftData& other) : m_data(new Data)
{
    *this = other;
}

BeamcraftData::~BeamcraftData()
{
    delete m_data;
}

// Returns counts, version and lists together to their initial state, so they stay consistent; the
// allocation itself is kept.
void BeamcraftData::Clear()
{
    *m_data = Data();
}

// The number of trim settings that the block really holds: none below version 5, a fixed 3 in
// version 5, and the header's own count from 6 on. It can differ from settingCountTrim, which sets
// the spacing of the trim list in memory.
quint32 BeamcraftData::EffectiveSettingCount() const
{
    const Header& h = m_data->header;
    if (h.majorVersion < 5)
        return 0;
    return h.majorVersion < 6 ? 3u : h.settingCountTrim;
}

// Takes a header and not the object, so that fromBlob can test counts before adopting them. The
// sum runs in 64 bits, because counts read from a block could exceed 32. Version 8 with 2 ways,
// 100 coefficients, 10 IIR stages and 4 settings of 2 trim stages gives 8 + 400 + 160 + 128 = 696
// bytes per way, 1648 in total.
quint64 BeamcraftData::SizeFor(const Header& h)
{
    quint64 trim = 0;
    if (h.majorVersion >= 5)
    {
        // The same rule as in EffectiveSettingCount; the two must change together, or the loops
        // over the payload would no longer fit this size.
        const quint64 settings = h.majorVersion < 6 ? 3u : h.settingCountTrim;
        trim = quint64(StageBytes) * h.stageCountTrim * settings;
    }
    const quint64 perWay = 8 + 4ull * h.coeffCountFir + quint64(StageBytes) * h.stageCountIir + trim;
    return HeaderBytes + quint64(h.wayCount) * perWay;
}

// Depends on the current counts and version, so it has to be asked again after either changes.
quint32 BeamcraftData::size() const
{
    return quint32(SizeFor(m_data->header));
}

// Must follow every change of a count, as the accessors check indices against the header and not
// against the lists. resize() keeps entries by their flat position and fills new ones with zeros,
// so with several ways the counts are to be set before the values.
void BeamcraftData::ResizeLists()
{
    const Header& h = m_data->header;
    const std::size_t ways = h.wayCount;
    m_data->gains.resize(ways, 0.0f);
    m_data->delays.resize(ways, 0u);
    m_data->coeffsFir.resize(std::size_t(h.coeffCountFir) * ways, 0);
    m_data->stagesIIR.resize(std::size_t(h.stageCountIir) * ways, kvIIRParam());
    // The trim list has room below version 5 too, where the block holds no trim stages. Raising
    // the version to 5 therefore needs no new lists.
    m_data->stagesTrim.resize(std::size_t(h.settingCountTrim) * h.stageCountTrim * ways, kvIIRParam());
}

// A null, short or too old block is refused before any list changes. A FIR, IIR or trim count
// above its limit is different: the object's earlier count stays in force, reading goes on, and
// the result is false at the end. False alone thus does not mean that the object is unchanged.
bool BeamcraftData::fromBlob(const unsigned char* blob, std::size_t length)
{
    // Four bytes are enough to read the two version numbers, which decide whether the rest is
    // looked at.
    if (!blob || length < 4)
        return false;
    Header& h = m_data->header;
    const quint16 major = ReadLe<quint16>(blob);
    const quint16 minor = ReadLe<quint16>(blob + 2);
    // From a block that is too old only the minor version is taken over; the major version and all
    // data stay.
    if (major < MinimumMajorVersion)
    {
        h.minorVersion = minor;
        return false;
    }
    if (length < HeaderBytes)
        return false;

    // The counts decide how many bytes must follow; check them on a copy so
    // that a short blob changes nothing.
    Header read = h;
    bool result = true;
    read.majorVersion = major;
    read.minorVersion = minor;
    std::memcpy(read.sessionID, blob + 4, 16);
    read.checksum = ReadLe<quint32>(blob + 20);
    std::memcpy(read.name, blob + 24, 16);
    std::memcpy(read.comment, blob + 40, 128);
    read.amplifierType = ReadLe<quint32>(blob + 168);
    read.speakerId = ReadLe<quint32>(blob + 172);
    read.format = ReadLe<quint32>(blob + 176);
    // The eight bytes from 180 to 187 are skipped; toBlob writes zeros there.
    read.control = ReadLe<quint32>(blob + 188);
    const quint32 fir = ReadLe<quint32>(blob + 192);
    if (fir > MaxFirCoefficientCount)
        result = false;
    else
        read.coeffCountFir = fir;
    const quint32 iir = ReadLe<quint32>(blob + 196);
    if (iir > MaxIirStageCount)
        result = false;
    else
        read.stageCountIir = iir;
    // A count of 0 is passed over without making the result false, so that the object has at least
    // one way, as setWayCount also demands.
    const quint32 ways = ReadLe<quint32>(blob + 200);
    if (ways != 0)
        read.wayCount = ways;
    // Older blocks have no meaning for these bytes, so the object's present trim stage count is
    // kept.
    if (major >= 5)
    {
        const quint32 trimStages = ReadLe<quint32>(blob + 204);
        if (trimStages > MaxTrimStageCount)
            result = false;
        else
            read.stageCountTrim = trimStages;
    }
    if (major >= 6)
    {
        const quint32 settings = ReadLe<quint32>(blob + 208);
        if (settings > MaxTrimSettingCount)
            result = false;
        else
            read.settingCountTrim = settings;
        read.trimOffIndex = ReadLe<quint32>(blob + 212);
    }
    else
    {
        // With 3 here the spacing of the trim list equals the number of settings that a version 5
        // block holds, so memory and block agree.
        read.settingCountTrim = 3;
        read.trimOffIndex = 0;
    }
    // For versions before 8 the environment values of the object stay as they were; they are not
    // reset.
    if (major >= 8)
    {
        read.temperature = ReadFloat(blob + 216);
        read.humidity = ReadFloat(blob + 220);
        read.distanceToListener = ReadLe<quint16>(blob + 224);
        read.powerGlory = ReadFloat(blob + 226);
    }
    // Without this test the loops below would read past the end of the block. A longer block is
    // accepted and its surplus ignored.
    if (SizeFor(read) > length)
        return false;

    h = read;
    // The lists must have their new length before the loops below write into them by index.
    ResizeLists();
    const unsigned char* at = blob + HeaderBytes;
    const quint32 settingCount = EffectiveSettingCount();
    // The cursor advances by exactly what each part takes, so the order gain, delay, FIR, IIR,
    // trim has to be the same as in toBlob.
    for (quint32 w = 0; w < h.wayCount; ++w)
    {
        m_data->gains[w] = ReadFloat(at);
        m_data->delays[w] = ReadLe<quint32>(at + 4);
        at += 8;
        // All ways share one flat list, one way after another: with 100 coefficients, number 5 of
        // way 1 is at 105.
        for (quint32 i = 0; i < h.coeffCountFir; ++i, at += 4)
            m_data->coeffsFir[std::size_t(h.coeffCountFir) * w + i] = ReadLe<qint32>(at);
        for (quint32 s = 0; s < h.stageCountIir; ++s, at += StageBytes)
            ReadStage(at, m_data->stagesIIR[std::size_t(h.stageCountIir) * w + s]);
        // The flat order is way, setting, stage. With 3 settings of 2 stages, stage 1 of setting 2
        // in way 1 is at (3 * 1 + 2) * 2 + 1 = 11, the last of the 12 entries of two ways. Below
        // version 5 the setting count is 0 and nothing is read.
        for (quint32 t = 0; t < settingCount; ++t)
            for (quint32 s = 0; s < h.stageCountTrim; ++s, at += StageBytes)
                ReadStage(at, m_data->stagesTrim[(std::size_t(h.settingCountTrim) * w + t) * h.stageCountTrim + s]);
    }
    return result;
}

// There is no length parameter: the buffer must hold size() bytes, and null is the only thing
// refused.
bool BeamcraftData::toBlob(unsigned char* out) const
{
    if (!out)
        return false;
    const Header& h = m_data->header;
    // Clears the header fields and with them the unused bytes 180 to 187. Bytes 230 to 255 are not
    // written and keep what the caller's buffer held.
    std::memset(out, 0, 230);
    WriteLe<quint16>(out, h.majorVersion);
    WriteLe<quint16>(out + 2, h.minorVersion);
    std::memcpy(out + 4, h.sessionID, 16);
    WriteLe<quint32>(out + 20, h.checksum);
    std::memcpy(out + 24, h.name, 16);
    std::memcpy(out + 40, h.comment, 128);
    WriteLe<quint32>(out + 168, h.amplifierType);
    WriteLe<quint32>(out + 172, h.speakerId);
    WriteLe<quint32>(out + 176, h.format);
    WriteLe<quint32>(out + 188, h.control);
    WriteLe<quint32>(out + 192, h.coeffCountFir);
    WriteLe<quint32>(out + 196, h.stageCountIir);
    WriteLe<quint32>(out + 200, h.wayCount);
    // Fields that the version lacks are written with neutral values, matching what fromBlob
    // assumes: no trim stages below 5, and 3 settings with off index 0 below 6.
    WriteLe<quint32>(out + 204, h.majorVersion >= 5 ? h.stageCountTrim : 0u);
    WriteLe<quint32>(out + 208, h.majorVersion >= 6 ? h.settingCountTrim : 3u);
    WriteLe<quint32>(out + 212, h.majorVersion >= 6 ? h.trimOffIndex : 0u);
    // Written for every version, though fromBlob takes these values over only from version 8 on.
    WriteFloat(out + 216, h.temperature);
    WriteFloat(out + 220, h.humidity);
    WriteLe<quint16>(out + 224, h.distanceToListener);
    WriteFloat(out + 226, h.powerGlory);

    unsigned char* at = out + HeaderBytes;
    const quint32 settingCount = EffectiveSettingCount();
    for (quint32 w = 0; w < h.wayCount; ++w)
    {
        WriteFloat(at, m_data->gains[w]);
        WriteLe<quint32>(at + 4, m_data->delays[w]);
        at += 8;
        for (quint32 i = 0; i < h.coeffCountFir; ++i, at += 4)
            WriteLe<qint32>(at, m_data->coeffsFir[std::size_t(h.coeffCountFir) * w + i]);
        for (quint32 s = 0; s < h.stageCountIir; ++s, at += StageBytes)
            WriteStage(at, m_data->stagesIIR[std::size_t(h.stageCountIir) * w + s]);
        for (quint32 t = 0; t < settingCount; ++t)
            for (quint32 s = 0; s < h.stageCountTrim; ++s, at += StageBytes)
                WriteStage(at, m_data->stagesTrim[(std::size_t(h.settingCountTrim) * w + t) * h.stageCountTrim + s]);
    }
    return true;
}

// Compares what the version gives a meaning to: values that are in memory but not part of the
// version do not make two objects differ. Since the major versions are compared first, testing
// that of one side is enough afterwards.
bool BeamcraftData::operator==(const BeamcraftData& other) const
{
    const Header& a = m_data->header;
    const Header& b = other.m_data->header;
    if (a.majorVersion != b.majorVersion || a.minorVersion != b.minorVersion || a.amplifierType != b.amplifierType
        || a.speakerId != b.speakerId || a.format != b.format || a.coeffCountFir != b.coeffCountFir
        || a.stageCountIir != b.stageCountIir || a.control != b.control || a.checksum != b.checksum
        || a.wayCount != b.wayCount)
        return false;
    if (a.majorVersion >= 5 && a.stageCountTrim != b.stageCountTrim)
        return false;
    if (a.majorVersion >= 6 && (a.settingCountTrim != b.settingCountTrim || a.trimOffIndex != b.trimOffIndex))
        return false;
    // Whole buffers are compared, not texts, so bytes behind the terminator count as well.
    if (std::memcmp(a.name, b.name, 16) != 0 || std::memcmp(a.comment, b.comment, 128) != 0
        || std::memcmp(a.sessionID, b.sessionID, 16) != 0)
        return false;
    if (a.majorVersion >= 8
        && (a.temperature != b.temperature || a.humidity != b.humidity || a.distanceToListener != b.distanceToListener
            || a.powerGlory != b.powerGlory))
        return false;
    const Data& x = *m_data;
    const Data& y = *other.m_data;
    if (x.gains != y.gains || x.delays != y.delays || x.coeffsFir != y.coeffsFir)
        return false;
    // Given both ends, std::equal also returns false for lists of different length, so neither
    // list is read beyond its end.
    if (!std::equal(x.stagesIIR.begin(), x.stagesIIR.end(), y.stagesIIR.begin(), y.stagesIIR.end(), SameStage))
        return false;
    if (a.majorVersion >= 5
        && !std::equal(x.stagesTrim.begin(), x.stagesTrim.end(), y.stagesTrim.begin(), y.stagesTrim.end(), SameStage))
        return false;
    return true;
}

// Copies field by field and not the header as a whole, because some fields are taken over only
// under conditions; the target's own values remain otherwise.
BeamcraftData& BeamcraftData::operator=(const BeamcraftData& other)
{
    if (this == &other)
        return *this;
    const Header& s = other.m_data->header;
    Header& h = m_data->header;
    // A source version below the minimum is not adopted; the target keeps its own.
    if (s.majorVersion >= MinimumMajorVersion)
        h.majorVersion = s.majorVersion;
    h.minorVersion = s.minorVersion;
    // Copied as text: whatever follows the source's first NUL arrives as zeros, up to the last
    // byte, which CopyText leaves alone.
    CopyText(h.comment, sizeof h.comment, s.comment);
    CopyText(h.name, sizeof h.name, s.name);
    h.amplifierType = s.amplifierType;
    h.speakerId = s.speakerId;
    h.format = s.format;
    h.control = s.control;
    h.checksum = s.checksum;
    std::memcpy(h.sessionID, s.sessionID, 16);
    h.wayCount = s.wayCount;
    h.coeffCountFir = s.coeffCountFir;
    h.stageCountIir = s.stageCountIir;
    h.stageCountTrim = s.stageCountTrim;
    h.settingCountTrim = s.majorVersion >= 6 ? s.settingCountTrim : 3u;
    h.trimOffIndex = s.majorVersion >= 6 ? s.trimOffIndex : 0u;
    // From an older source there are no environment values to take, so the target's stay.
    if (s.majorVersion >= 8)
    {
        h.temperature = s.temperature;
        h.humidity = s.humidity;
        h.distanceToListener = s.distanceToListener;
        h.powerGlory = s.powerGlory;
    }
    m_data->gains = other.m_data->gains;
    m_data->delays = other.m_data->delays;
    m_data->coeffsFir = other.m_data->coeffsFir;
    m_data->stagesIIR = other.m_data->stagesIIR;
    m_data->stagesTrim = other.m_data->stagesTrim;
    // The copied lists have the source's lengths, while the setting count may just have been
    // replaced by 3; this brings the trim list back in step with the header.
    ResizeLists();
    return *this;
}

bool BeamcraftData::majorVersion(quint16& value) const
{
    value = m_data->header.majorVersion;
    return true;
}

// Lowering the version hides newer fields but does not erase them all: the environment values, for
// example, are there again once the version returns to 8. The trim settings are the exception and
// are set to 3 below version 6.
bool BeamcraftData::setMajorVersion(quint16 value)
{
    if (value < MinimumMajorVersion)
        return false;
    Header& h = m_data->header;
    h.majorVersion = value;
    if (value < 6 && h.settingCountTrim != 3)
    {
        // Below 6 the setting count is fixed; keep the lists in step.
        h.settingCountTrim = 3;
        h.trimOffIndex = 0;
        ResizeLists();
    }
    return true;
}

bool BeamcraftData::minorVersion(quint16& value) const
{
    value = m_data->header.minorVersion;
    return true;
}

bool BeamcraftData::setMinorVersion(quint16 value)
{
    m_data->header.minorVersion = value;
    return true;
}

// Copies the full 128 bytes whatever the length of the text, so the caller's buffer must be that
// large.
bool BeamcraftData::comment(char* out) const
{
    if (!out)
        return false;
    std::memcpy(out, m_data->header.comment, 128);
    return true;
}

// At most 127 bytes are kept. The cut is made by bytes, so it can fall inside a multi-byte
// character.
bool BeamcraftData::setComment(const char* text)
{
    if (!text)
        return false;
    CopyText(m_data->header.comment, 128, text);
    return true;
}

// The buffer must have room for 16 bytes.
bool BeamcraftData::name(char* out) const
{
    if (!out)
        return false;
    std::memcpy(out, m_data->header.name, 16);
    return true;
}

// At most 15 bytes of the text are kept.
bool BeamcraftData::setName(const char* text)
{
    if (!text)
        return false;
    CopyText(m_data->header.name, 16, text);
    return true;
}

// Sixteen raw bytes without a terminator; they may contain zeros and must not be handled as text.
bool BeamcraftData::sessionID(unsigned char* out) const
{
    if (!out)
        return false;
    std::memcpy(out, m_data->header.sessionID, 16);
    return true;
}

bool BeamcraftData::setSessionID(const unsigned char* id)
{
    if (!id)
        return false;
    std::memcpy(m_data->header.sessionID, id, 16);
    return true;
}

// Makes the accessor pair for a header field that every version has. Neither checks anything, so
// both return true; the bool keeps them in line with the accessors that can fail.
#define BEAMCRAFT_PLAIN_FIELD(getter, setter, field)                                                                   \
    bool BeamcraftData::getter(quint32& value) const                                                                   \
    {                                                                                                                  \
        value = m_data->header.field;                                                                                  \
        return true;                                                                                                   \
    }                                                                                                                  \
    bool BeamcraftData::setter(quint32 value)                                                                          \
    {                                                                                                                  \
        m_data->header.field = value;                                                                                  \
        return true;                                                                                                   \
    }

// The checksum is one of these plain fields: changing other data leaves it as it was, and a caller
// who needs a new one has to set it.
BEAMCRAFT_PLAIN_FIELD(amplifierType, setAmplifierType, amplifierType)
BEAMCRAFT_PLAIN_FIELD(speakerId, setSpeakerId, speakerId)
BEAMCRAFT_PLAIN_FIELD(format, setFormat, format)
BEAMCRAFT_PLAIN_FIELD(control, setControl, control)
BEAMCRAFT_PLAIN_FIELD(checksum, setChecksum, checksum)
#undef BEAMCRAFT_PLAIN_FIELD

bool BeamcraftData::endian(quint32& value) const
{
    // A constant of the class, not a header field; it is the same for every object.
    value = EndianMarker;
    return true;
}

bool BeamcraftData::wayCount(quint32& value) const
{
    value = m_data->header.wayCount;
    return true;
}

// Zero is refused because an object has at least one way. New ways start with zeros.
bool BeamcraftData::setWayCount(quint32 n)
{
    if (n == 0)
        return false;
    m_data->header.wayCount = n;
    ResizeLists();
    return true;
}

bool BeamcraftData::firCoefficientCount(quint32& value) const
{
    value = m_data->header.coeffCountFir;
    return true;
}

// A count above the limit changes nothing; 0 is allowed and empties the list.
bool BeamcraftData::setFirCoefficientCount(quint32 n)
{
    if (n > MaxFirCoefficientCount)
        return false;
    m_data->header.coeffCountFir = n;
    ResizeLists();
    return true;
}

bool BeamcraftData::iirStageCount(quint32& value) const
{
    value = m_data->header.stageCountIir;
    return true;
}

bool BeamcraftData::setIirStageCount(quint32 n)
{
    if (n > MaxIirStageCount)
        return false;
    m_data->header.stageCountIir = n;
    ResizeLists();
    return true;
}

// Below version 5 the result is false and the caller's variable keeps its value.
bool BeamcraftData::trimStageCount(quint32& value) const
{
    if (m_data->header.majorVersion < 5)
        return false;
    value = m_data->header.stageCountTrim;
    return true;
}

// The version has to be set first, as trim stages are refused below 5.
bool BeamcraftData::setTrimStageCount(quint32 n)
{
    if (m_data->header.majorVersion < 5 || n > MaxTrimStageCount)
        return false;
    m_data->header.stageCountTrim = n;
    ResizeLists();
    return true;
}

// Version 5 reports its fixed 3, which is why this goes through EffectiveSettingCount and not
// straight to the header.
bool BeamcraftData::trimSettingCount(quint32& value) const
{
    if (m_data->header.majorVersion < 5)
        return false;
    value = EffectiveSettingCount();
    return true;
}

// Only from version 6 on, since version 5 cannot store any number but 3.
bool BeamcraftData::setTrimSettingCount(quint32 n)
{
    if (m_data->header.majorVersion < 6)
        return false;
    m_data->header.settingCountTrim = n;
    ResizeLists();
    return true;
}

bool BeamcraftData::trimOffIndex(quint32& value) const
{
    if (m_data->header.majorVersion < 6)
        return false;
    value = m_data->header.trimOffIndex;
    return true;
}

bool BeamcraftData::setTrimOffIndex(quint32 value)
{
    if (m_data->header.majorVersion < 6)
        return false;
    m_data->header.trimOffIndex = value;
    return true;
}

// The check against the header is sufficient because ResizeLists keeps one gain per way. On
// failure the value is left untouched, as with the other indexed getters.
bool BeamcraftData::gain(float& value, quint32 way) const
{
    if (way >= m_data->header.wayCount)
        return false;
    value = m_data->gains[way];
    return true;
}

bool BeamcraftData::setGain(float value, quint32 way)
{
    if (way >= m_data->header.wayCount)
        return false;
    m_data->gains[way] = value;
    return true;
}

bool BeamcraftData::delay(quint32& value, quint32 way) const
{
    if (way >= m_data->header.wayCount)
        return false;
    value = m_data->delays[way];
    return true;
}

bool BeamcraftData::setDelay(quint32 value, quint32 way)
{
    if (way >= m_data->header.wayCount)
        return false;
    m_data->delays[way] = value;
    return true;
}

// Both limits need testing, because the list is flat: with 100 coefficients, index 100 of way 0
// would otherwise hit the first coefficient of way 1.
bool BeamcraftData::firCoefficient(quint32 index, int& value, quint32 way) const
{
    const Header& h = m_data->header;
    if (index >= h.coeffCountFir || way >= h.wayCount)
        return false;
    value = m_data->coeffsFir[std::size_t(h.coeffCountFir) * way + index];
    return true;
}

bool BeamcraftData::setFirCoefficient(quint32 index, int value, quint32 way)
{
    const Header& h = m_data->header;
    if (index >= h.coeffCountFir || way >= h.wayCount)
        return false;
    m_data->coeffsFir[std::size_t(h.coeffCountFir) * way + index] = value;
    return true;
}

// The one place where stage addresses are computed and checked, used by all iirFilter accessors. A
// negative setting selects the IIR stages of the way, and 0 or more selects a trim setting. The
// result is null if any index is out of range, and it is invalid once ResizeLists has run.
const kvIIRParam* BeamcraftData::Stage(quint32 stage, quint32 way, int setting) const
{
    const Header& h = m_data->header;
    if (way >= h.wayCount)
        return nullptr;
    if (setting < 0)
    {
        if (stage >= h.stageCountIir)
            return nullptr;
        return &m_data->stagesIIR[std::size_t(h.stageCountIir) * way + stage];
    }
    // The cast to unsigned is sound here because negative settings have already left above.
    if (h.majorVersion < 5 || quint32(setting) >= EffectiveSettingCount() || stage >= h.stageCountTrim)
        return nullptr;
    // Spaced by settingCountTrim, as ResizeLists lays the list out, while the check above uses the
    // count valid for the version.
    return &m_data->stagesTrim[(std::size_t(h.settingCountTrim) * way + quint32(setting)) * h.stageCountTrim + stage];
}

// Casting const away is allowed because the object itself is not const here; it saves a second
// copy of the index checks.
kvIIRParam* BeamcraftData::Stage(quint32 stage, quint32 way, int setting)
{
    return const_cast<kvIIRParam*>(static_cast<const BeamcraftData*>(this)->Stage(stage, way, setting));
}

namespace
{
// The member pointer chooses which of the four stage values is read, so each getter below is a
// single line. A null stage gives false and leaves the value alone.
template <typename T>
bool GetField(const kvIIRParam* stage, T kvIIRParam::*field, T& value)
{
    if (stage)
        value = stage->*field;
    return stage != nullptr;
}

// Counterpart of GetField; an index out of range arrives as a null stage and nothing is written.
template <typename T>
bool SetField(kvIIRParam* stage, T kvIIRParam::*field, T value)
{
    if (stage)
        stage->*field = value;
    return stage != nullptr;
}
} // namespace

bool BeamcraftData::iirFilterType(quint32 stage, quint32& value, quint32 way, int setting) const
{
    return GetField(Stage(stage, way, setting), &kvIIRParam::type, value);
}

bool BeamcraftData::setIirFilterType(quint32 stage, quint32 value, quint32 way, int setting)
{
    return SetField(Stage(stage, way, setting), &kvIIRParam::type, value);
}

bool BeamcraftData::iirFilterFrequency(quint32 stage, float& value, quint32 way, int setting) const
{
    return GetField(Stage(stage, way, setting), &kvIIRParam::frequency, value);
}

bool BeamcraftData::setIirFilterFrequency(quint32 stage, float value, quint32 way, int setting)
{
    return SetField(Stage(stage, way, setting), &kvIIRParam::frequency, value);
}

bool BeamcraftData::iirFilterQ(quint32 stage, float& value, quint32 way, int setting) const
{
    return GetField(Stage(stage, way, setting), &kvIIRParam::q, value);
}

bool BeamcraftData::setIirFilterQ(quint32 stage, float value, quint32 way, int setting)
{
    return SetField(Stage(stage, way, setting), &kvIIRParam::q, value);
}

bool BeamcraftData::iirFilterGain(quint32 stage, float& value, quint32 way, int setting) const
{
    return GetField(Stage(stage, way, setting), &kvIIRParam::gain, value);
}

bool BeamcraftData::setIirFilterGain(quint32 stage, float value, quint32 way, int setting)
{
    return SetField(Stage(stage, way, setting), &kvIIRParam::gain, value);
}

// Either all four outputs are set or none, as the stage is looked up before the first is written.
bool BeamcraftData::iirFilterParams(
    quint32 stage, quint32& type, float& frequency, float& q, float& gain, quint32 way, int setting) const
{
    const kvIIRParam* p = Stage(stage, way, setting);
    if (!p)
        return false;
    type = p->type;
    frequency = p->frequency;
    q = p->q;
    gain = p->gain;
    return true;
}

bool BeamcraftData::setIirFilterParams(
    quint32 stage, quint32 type, float frequency, float q, float gain, quint32 way, int setting)
{
    // The stage is then replaced as a whole, with the values in the order in which kvIIRParam
    // declares its members.
    kvIIRParam* p = Stage(stage, way, setting);
    if (!p)
        return false;
    *p = kvIIRParam{type, frequency, q, gain};
    return true;
}

// Like the plain pair above, but both refuse below version 8, and the getter then leaves the value
// untouched. The type is a parameter because the distance is a 16-bit integer and the others are
// floats.
#define BEAMCRAFT_V8_FIELD(getter, setter, type, field)                                                                \
    bool BeamcraftData::getter(type& value) const                                                                      \
    {                                                                                                                  \
        if (m_data->header.majorVersion < 8)                                                                           \
            return false;                                                                                              \
        value = m_data->header.field;                                                                                  \
        return true;                                                                                                   \
    }                                                                                                                  \
    bool BeamcraftData::setter(type value)                                                                             \
    {                                                                                                                  \
        if (m_data->header.majorVersion < 8)                                                                           \
            return false;                                                                                              \
        m_data->header.field = value;                                                                                  \
        return true;                                                                                                   \
    }

BEAMCRAFT_V8_FIELD(GetTemperatureInKelvin, SetTemperatureInKelvin, float, temperature)
BEAMCRAFT_V8_FIELD(GetHumidity, SetHumidity, float, humidity)
BEAMCRAFT_V8_FIELD(GetDistanceToListener, SetDistanceToListener, quint16, distanceToListener)
BEAMCRAFT_V8_FIELD(GetPowerGlory, SetPowerGlory, float, powerGlory)
#undef BEAMCRAFT_V8_FIELD

bool BeamcraftData::GetTemperatureInCelsius(float& value) const
{
    // Read through the kelvin getter, so the version rule applies here too. The subtraction is
    // done in double and rounded to float once.
    float kelvin = 0.0f;
    if (!GetTemperatureInKelvin(kelvin))
        return false;
    value = float(double(kelvin) - CelsiusOffset);
    return true;
}

// Just kelvin is stored, so a Celsius value read back may differ in its last digits from the one
// set.
bool BeamcraftData::SetTemperatureInCelsius(float value)
{
    return SetTemperatureInKelvin(float(double(value) + CelsiusOffset));
}
