#pragma once

#include <QIcon>
#include <QWidget>

class PushButtonTrevalo;

// An on/off switch with a mixed state for panels that show several objects
// at once. A mixed button shows the different-values picture; while the
// mouse is over it, it splits into a left half (all on) and a right half
// (all off).
class TriStateButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool dayMode READ IsDayMode WRITE SetDayMode)
    Q_PROPERTY(Qt::CheckState state READ GetState WRITE SetState)

public:
    enum ButtonStyle : int
    {
        Default = 0,
        MuteRed = 1,
        NoBalloonRed = 2,
        Grey = 3,
        Yellow = 4,
        Red = 5
    };

    explicit TriStateButton(QWidget* parent = nullptr);

    // Emits Clicked on every call, StateChanged only on a change.
    void SetState(Qt::CheckState state);
    Qt::CheckState GetState() const;
    void setChecked(bool checked);
    void SetButtonStyle(ButtonStyle style);
    ButtonStyle GetButtonStyle() const;
    void SetDayMode(bool dayMode);
    bool IsDayMode() const;
    // Sets the property on the whole button, so that a style class given
    // to the tri-state button styles it.
    bool setProperty(const char* name, const QVariant& value);
    void SetIconDay(const QIcon& icon);
    void SetIconNight(const QIcon& icon);
    QString text() const;
    void setText(const QString& text);
    void setCheckable(bool checkable);
    // Its halves and the whole button drawn dimmed (PushButtonTrevalo::
    // SetDimmed); they lie side by side, so the picture is the one the
    // whole switch takes at that opacity.
    void SetDimmed(bool dimmed);
    bool IsDimmed() const;

    PushButtonTrevalo* GetWholeButton() const;
    PushButtonTrevalo* GetLeftHalf() const;
    PushButtonTrevalo* GetRightHalf() const;

signals:
    void Clicked(Qt::CheckState state);
    void StateChanged(Qt::CheckState state);

public slots:
    void OnDayModeChanged(bool mode);
    void OnPbCompleteClicked(bool checked);
    void OnPbLeftClicked();
    void OnPbRightClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplySplit();
    void BuildLook();
    // The mute pictures of the look, or the halves' I and O.
    void ShowPictures();

    Qt::CheckState m_state = Qt::Unchecked;
    bool m_dayMode = true;
    bool m_hovered = false;
    ButtonStyle m_buttonStyle = Default;
    PushButtonTrevalo* m_wholeButton = nullptr;
    PushButtonTrevalo* m_leftHalf = nullptr;
    PushButtonTrevalo* m_rightHalf = nullptr;
};
