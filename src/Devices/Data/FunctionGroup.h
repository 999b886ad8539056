#pragma once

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

    explicit FunctionGroup(const QString& name = QString(), QObject* parent = nullptr);

    QString GetName() const;
    FunctionGroupMode GetMode() const;
    // Emits ModeChanged when the mode differs.
    void SetMode(FunctionGroupMode mode);

signals:
    void ModeChanged(FunctionGroup* group);

private:
    QString m_name;
    FunctionGroupMode m_mode = FunctionGroupModeMainSystem;
};
