#pragma once

#include "Common/Controller/WidgetTypes.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

class QMenu;
class QPainter;

// The program's push button: styled through its style class, with a day
// and a night icon that follow the preferences' day mode, and a state flag
// that draws the different-values picture in its top right corner.
class PushButtonTrevalo : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButtonTrevalo(QWidget* parent = nullptr);

    void UpdateIcons(bool dayMode);
    void SetIconDay(const QIcon& icon);
    void SetIconNight(const QIcon& icon);
    void AddStateFlag(Trevalo::StateFlag flag);
    void RemoveStateFlag(Trevalo::StateFlag flag);
    void SetStateFlags(Trevalo::StateFlags flags);
    Trevalo::StateFlags GetStateFlags() const;
    // While the menu is open the button shows its "on" picture.
    void setMenu(QMenu* menu);
    // Drawn at half its opacity, the picture a QGraphicsOpacityEffect of 0.5
    // gives it, without an effect: an effect takes the button's picture
    // through QWidget::render, which first sends the pending move and
    // resize events of the whole window (those of pages never shown among
    // them, their OpenGL diagrams' contexts made), at every paint.
    void SetDimmed(bool dimmed);
    bool IsDimmed() const { return m_dimmed; }
    static constexpr double DimmedOpacity = 0.5;

    // Draws the different-values picture at (width - 14, 0) when the flag
    // is set; shared with the other controls of the family.
    static void PaintDifferentValues(QWidget* widget, Trevalo::StateFlags flags, const QPixmap& picture);
    // The same with a painter already set up on a widget of that width.
    static void PaintDifferentValues(QPainter& painter, int width, Trevalo::StateFlags flags, const QPixmap& picture);
    // 14 x 14 pixels, of the day or night variant.
    static QPixmap DifferentValuesPicture(bool dayMode);
    // How often the picture was asked for, for a test.
    static int DifferentValuesPictureReadCount();

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SwapOnOffIcons();

    Trevalo::StateFlags m_stateFlags;
    bool m_dimmed = false;
    // Null until a paint with the flag needs it.
    QPixmap m_differentValuesPicture;
    bool m_dayMode = true;
    QIcon m_iconDay;
    QIcon m_iconNight;
};
