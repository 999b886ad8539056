#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// One filter stage of the coefficient blob; 16 bytes in memory and in the
// byte form.
struct kvIIRParam
{
    quint32 type = 0;
    float frequency = 0.0f;
    float q = 0.0f;
    float gain = 0.0f;
};

// The optimisation filters of one cabinet for one Beamcraft slot in their
// exchanged byte form (the blob): a little-endian 256-byte header and, per
// way, gain, delay, Q31 FIR coefficients, PEQ stages and HF-trim stages.
// The remote-control program reads the same bytes, so the layout is a file
// format. Getters return whether the value could be given and leave their
// output untouched otherwise; setters return whether the value was taken
// and change nothing otherwise. Temperatures in kelvin, humidity in percent.
class BeamcraftData
{
public:
    static constexpr quint16 MinimumMajorVersion = 4;
    static constexpr quint32 MaxFirCoefficientCount = 1024;
    static constexpr quint32 MaxIirStageCount = 8;
    static constexpr quint32 MaxTrimStageCount = 8;
    // No format limit exists for the trim settings; a read refuses more
    // than this so that a damaged count cannot make the reader allocate
    // billions of lists.
    static constexpr quint32 MaxTrimSettingCount = 64;
    static constexpr quint32 EndianMarker = 0x69696969;
    static constexpr double CelsiusOffset = 273.15;

    BeamcraftData();
    // Reads the bytes as fromBlob does; the outcome is not reported.
    BeamcraftData(const unsigned char* blob, std::size_t length);
    BeamcraftData(const BeamcraftData& other);
    ~BeamcraftData();

    void Clear();
    // Reads a byte form of length bytes. False for a null pointer, a major
    // version of 3 or lower, a count over its limit, and a blob shorter
    // than its own header says (nothing past length is ever read; the ways
    // are then left as they were sized, zero).
    bool fromBlob(const unsigned char* blob, std::size_t length);
    // out must hold size() bytes; bytes 230 to 255 are left as they are.
    bool toBlob(unsigned char* out) const;
    quint32 size() const;
    quint32 headerSize() const { return 256; }
    quint32 commentLength() const { return 128; }
    quint32 nameLength() const { return 16; }
    quint32 sessionIdSize() const { return 16; }

    bool operator==(const BeamcraftData& other) const;
    bool operator!=(const BeamcraftData& other) const { return !(*this == other); }
    BeamcraftData& operator=(const BeamcraftData& other);

    bool majorVersion(quint16& value) const;
    bool setMajorVersion(quint16 value);
    bool minorVersion(quint16& value) const;
    bool setMinorVersion(quint16 value);
    // 128 and 16 bytes out; the setters copy at most 127 and 15 bytes of a
    // NUL-terminated text.
    bool comment(char* out) const;
    bool setComment(const char* text);
    bool name(char* out) const;
    bool setName(const char* text);
    bool sessionID(unsigned char* out) const;
    bool setSessionID(const unsigned char* id);
    bool amplifierType(quint32& value) const;
    bool setAmplifierType(quint32 value);
    bool speakerId(quint32& value) const;
    bool setSpeakerId(quint32 value);
    bool format(quint32& value) const;
    bool setFormat(quint32 value);
    bool control(quint32& value) const;
    bool setControl(quint32 value);
    bool checksum(quint32& value) const;
    bool setChecksum(quint32 value);
    bool endian(quint32& value) const;

    bool wayCount(quint32& value) const;
    bool setWayCount(quint32 n);
    bool firCoefficientCount(quint32& value) const;
    bool setFirCoefficientCount(quint32 n);
    bool iirStageCount(quint32& value) const;
    bool setIirStageCount(quint32 n);
    bool trimStageCount(quint32& value) const;
    bool setTrimStageCount(quint32 n);
    bool trimSettingCount(quint32& value) const;
    bool setTrimSettingCount(quint32 n);
    bool trimOffIndex(quint32& value) const;
    bool setTrimOffIndex(quint32 value);

    bool gain(float& value, quint32 way) const;
    bool setGain(float value, quint32 way);
    bool delay(quint32& value, quint32 way) const;
    bool setDelay(quint32 value, quint32 way);
    bool firCoefficient(quint32 index, int& value, quint32 way) const;
    bool setFirCoefficient(quint32 index, int value, quint32 way);
    // A negative setting addresses the PEQ stages, 0 or more that HF-trim
    // setting.
    bool iirFilterType(quint32 stage, quint32& value, quint32 way, int setting) const;
    bool setIirFilterType(quint32 stage, quint32 value, quint32 way, int setting);
    bool iirFilterFrequency(quint32 stage, float& value, quint32 way, int setting) const;
    bool setIirFilterFrequency(quint32 stage, float value, quint32 way, int setting);
    bool iirFilterQ(quint32 stage, float& value, quint32 way, int setting) const;
    bool setIirFilterQ(quint32 stage, float value, quint32 way, int setting);
    bool iirFilterGain(quint32 stage, float& value, quint32 way, int setting) const;
    bool setIirFilterGain(quint32 stage, float value, quint32 way, int setting);
    bool iirFilterParams(
        quint32 stage, quint32& type, float& frequency, float& q, float& gain, quint32 way, int setting) const;
    bool setIirFilterParams(
        quint32 stage, quint32 type, float frequency, float q, float gain, quint32 way, int setting);

    // From major version 8 on.
    bool GetTemperatureInKelvin(float& value) const;
    bool SetTemperatureInKelvin(float value);
    bool GetTemperatureInCelsius(float& value) const;
    bool SetTemperatureInCelsius(float value);
    bool GetHumidity(float& value) const;
    bool SetHumidity(float value);
    bool GetDistanceToListener(quint16& value) const;
    bool SetDistanceToListener(quint16 value);
    bool GetPowerGlory(float& value) const;
    bool SetPowerGlory(float value);

private:
    struct Header
    {
        quint16 majorVersion = 8;
        quint16 minorVersion = 0;
        char comment[128] = {};
        char name[16] = {};
        quint32 amplifierType = 0;
        quint32 speakerId = 0;
        quint32 endianMarker = EndianMarker;
        quint32 format = 0;
        quint32 coeffCountFir = 0;
        quint32 stageCountIir = 0;
        quint32 control = 0;
        quint32 checksum = 0;
        unsigned char sessionID[16] = {};
        quint32 wayCount = 0;
        quint32 stageCountTrim = 0;
        quint32 settingCountTrim = 3;
        quint32 trimOffIndex = 0;
        float temperature = 0.0f;
        float humidity = 0.0f;
        quint16 distanceToListener = 0;
        float powerGlory = 0.0f;
    };
    struct Data
    {
        Header header;
        std::vector<float> gains;
        std::vector<quint32> delays;
        std::vector<qint32> coeffsFir;
        std::vector<kvIIRParam> stagesIIR;
        std::vector<kvIIRParam> stagesTrim;
    };

    quint32 EffectiveSettingCount() const;
    void ResizeLists();
    kvIIRParam* Stage(quint32 stage, quint32 way, int setting);
    const kvIIRParam* Stage(quint32 stage, quint32 way, int setting) const;
    static quint64 SizeFor(const Header& header);

    Data* m_data = nullptr;
};
