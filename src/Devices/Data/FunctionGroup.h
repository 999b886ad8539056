#pragma once

#include "Common/Controller/Common.h"

#include <QObject>
#include <QString>

// A named group of cabinets that the remote-control program switches
// together.
class FunctionGroup : public QObject
{
    Q_OBJECT

public:
    // What the remote-control program uses the group for.
    enum FunctionGroupMode : int
    {
        FunctionGroupModeNone = 0,
        FunctionGroupModeMainSystem = 1,
        FunctionGroupModeFrontfill = 2,
        FunctionGroupModeSurround = 3,
        FunctionGroupModeOutfill = 4,
        FunctionGroupModeDelayLine = 5,
        FunctionGroupModeSubArray = 6,
        FunctionGroupModeSubsGroup = 7,
        FunctionGroupModeCeiling = 8,
        FunctionGroupModeMonoOut = 9
    };

    // The longest name a group keeps as it is.
    static constexpr int MaximumNameLength = 15;

    explicit FunctionGroup(const QString& name = QString(), QObject* parent = nullptr);

    QString GetName() const;
    // A name of 16 characters or more becomes its first 11, "-" and its
    // last 3; emits NameChanged when the name differs.
    void SetName(const QString& name);
    FunctionGroupMode GetMode() const;
    // Emits ModeChanged when the mode differs.
    void SetMode(FunctionGroupMode mode);
    // The name a group of the mode starts with; empty for an unknown mode.
    static QString GetDefaultName(FunctionGroupMode mode);
    QString GetDefaultName() const { return GetDefaultName(m_mode); }
    // "--" for mode 0 and an unknown mode.
    static QString GetModeDescription(FunctionGroupMode mode);

    // The group's row in the project file under its 1-based number.
    Trevalo::ReturnData Read(const QString& connectionName, int number);
    Trevalo::ReturnData Write(const QString& connectionName, int number) const;
    // One membership row: the cabinet belongs to the group of that number.
    // 0, or a negative code without message.
    int WritePatch(const QString& connectionName, int number, quint64 cabinetId) const;

signals:
    void NameChanged(const QString& name);
    void ModeChanged(FunctionGroup* group);

private:
    QString m_name;
    FunctionGroupMode m_mode = FunctionGroupModeMainSystem;
};
