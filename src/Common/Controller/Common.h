#pragma once

#include <QString>

class QObject;

namespace Trevalo
{

// Result of every read, write, configuration and validation step.
// code: 0 success, > 0 a warning, < 0 an error. Several findings are joined
// in message with "\n". object names what the finding concerns; not owned.
struct ReturnData
{
    ReturnData() = default;
    ReturnData(int code, const QString& message, bool marker = false, QObject* object = nullptr)
        : code(code), message(message), marker(marker), object(object)
    {
    }

    bool IsSuccess() const { return code == 0; }
    bool IsWarning() const { return code > 0; }
    bool IsError() const { return code < 0; }

    // Combines other into this record: a zero code gives way to the other
    // code, otherwise the numerically smaller code wins; other's message is
    // appended on a new line unless this message already contains it; a set
    // marker stays set; this record's object stays. Returns the combined
    // record by value.
    ReturnData operator+=(const ReturnData& other);

    bool operator==(const ReturnData& other) const;
    bool operator!=(const ReturnData& other) const { return !(*this == other); }

    int code = 0;
    QString message;
    bool marker = false;
    QObject* object = nullptr;
};

} // namespace Trevalo
