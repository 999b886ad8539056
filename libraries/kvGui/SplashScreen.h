#pragma once

#include "Common/Controller/SplashScreen_Interface.h"

#include <QPixmap>
#include <QSplashScreen>
#include <QString>

class QScreen;

namespace kelvon::Gui
{

// The start-up window: a fixed 680 x 480 picture of the product artwork
// with the maker's logo, the application name, a progress bar and the
// current step's message, all drawn by drawContents in pixel coordinates.
class SplashScreen : public QSplashScreen, public SplashScreen_Interface
{
    Q_OBJECT
    Q_INTERFACES(SplashScreen_Interface)

public:
    static constexpr int Width = 680;
    static constexpr int Height = 480;
    // The progress bar: left, top, length and height in pixels.
    static constexpr int BarLeft = 130;
    static constexpr int BarTop = 360;
    static constexpr int BarLength = 420;
    static constexpr int BarHeight = 6;

    SplashScreen();

    // Progress in percent, clamped to 0 ... 100.
    void ShowMessage(const QString& message, int progress) override;
    // Keeps the progress.
    void ShowMessage(const QString& message);
    // Without a title the application name is drawn.
    void SetTitle(const QString& title);
    QString GetTitle() const;
    void SetLogo(const QPixmap& artwork) override;
    void SetProgressBarVisible(bool visible) override;
    // Centres the splash screen in the screen's available geometry; a null
    // screen leaves it where it is.
    void SetScreen(const QScreen* screen) override;

    int GetProgress() const;
    QString GetMessage() const;
    // Width of the filled bar in pixels for a progress in percent.
    static int BarWidth(int progress);

protected:
    void drawContents(QPainter* painter) override;

private:
    int m_progress = 0;
    bool m_progressBarVisible = false;
    QPixmap m_artwork;
    QPixmap m_makerLogo;
    QString m_title;
    QString m_message;
};

} // namespace kelvon::Gui
