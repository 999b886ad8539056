#pragma once

#include <QWidget>

class PushButtonTrevalo;

// The mute cell of a source group that can be a left/right pair: one mute
// button per part, the right one shown only for a pair.
class TwinMuteButtonEditor : public QWidget
{
    Q_OBJECT

public:
    TwinMuteButtonEditor(bool paired, QWidget* parent);

    bool GetMuteL() const;
    void SetMuteL(bool mute);
    bool GetMuteR() const;
    void SetMuteR(bool mute);
    void UpdatePair(bool paired);
    PushButtonTrevalo* GetLeftButton() const;
    PushButtonTrevalo* GetRightButton() const;

signals:
    void MuteStateChanged();

private:
    PushButtonTrevalo* m_left = nullptr;
    PushButtonTrevalo* m_right = nullptr;
};
