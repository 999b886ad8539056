#pragma once

#include "Common/Controller/Common.h"

#include <QMap>
#include <QString>

// Look-ups in the read-only remote-driver database, the connection
// "kvRemoteDriverDatabase" that the application opens at start-up. GUI
// thread.
namespace RemoteDriverQueries
{

// The connection name of the remote-driver database.
QString ConnectionName();
// The class of a speaker id (table Speakers); -1 when unknown or when the
// database cannot be read.
int SpeakerClass(int speakerId);
// The values and short texts of the output-mode setting of the newest
// driver of the model that knows the speaker. An unreachable database or a
// failing query is an error (-13); a speaker no driver knows gives an empty
// map and success.
Trevalo::ReturnData OutputModeTexts(Trevalo::DeviceModel model, int speakerId, QMap<int, QString>& modes);
// How many times OutputModeTexts has asked the database since the start:
// a test's count of the reads a task makes.
int OutputModeReadCount();
// How many times SpeakerClass has asked the database since the start.
int SpeakerClassReadCount();
// While one lives, SpeakerClass and OutputModeTexts ask the database once
// per speaker and per model and speaker, and hand out what they read: for
// the span of one read or save of a project or of one build of the devices
// page's patch tables, through which the database stays as it is (it may
// be replaced or changed between them). Scopes may nest; GUI thread.
class ReadMemo
{
public:
    ReadMemo();
    ~ReadMemo();
    ReadMemo(const ReadMemo&) = delete;
    ReadMemo& operator=(const ReadMemo&) = delete;
};
// The newest driver GUID of the model, read as a hexadecimal number; 0 when
// there is none or the text does not parse.
quint32 NewestGuid(Trevalo::DeviceModel model);

} // namespace RemoteDriverQueries
