#pragma once

#include <QString>
#include <QtPlugin>

class QPixmap;
class QScreen;

// The start-up's splash screen as the application object drives it; a
// QSplashScreen that the user interface creates (ApplicationUi_Interface)
// and that answers this interface (qobject_cast). GUI thread only.
class SplashScreen_Interface
{
public:
    // Progress in percent, clamped to 0 ... 100; paints at once.
    virtual void ShowMessage(const QString& message, int progress) = 0;
    virtual void SetLogo(const QPixmap& artwork) = 0;
    virtual void SetProgressBarVisible(bool visible) = 0;
    // Centres the splash screen on the screen; null leaves it where it is.
    virtual void SetScreen(const QScreen* screen) = 0;

protected:
    // The splash screen is deleted as the widget it is.
    ~SplashScreen_Interface() = default;
};

#define SplashScreen_Interface_iid "com.kelvon.Trevalo.SplashScreen_Interface/1.0"
Q_DECLARE_INTERFACE(SplashScreen_Interface, SplashScreen_Interface_iid)
