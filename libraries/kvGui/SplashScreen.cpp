/*
 * Draws the splash window with its title, artwork, message and progress bar. The setters for these
 * store their value and repaint at once, and drawContents builds the whole picture from the stored
 * members each time. Calls may therefore come in any order, and a message without a progress value
 * keeps the last one.
 */
#include "kvGui/SplashScreen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

// Resources of a static library are linked in only when asked for.
static void InitSplashScreenResources()
{
    // The macro declares a function of its own, so it has to be expanded outside any namespace;
    // within kelvon::Gui the name would not link.
    Q_INIT_RESOURCE(splashScreen);
}

namespace kelvon::Gui
{

namespace
{
const QString ProductTypefaceFile = QStringLiteral(":/kelvon/fonts/Resources/fonts/kvfut_b0.ttf");
const QString ProductTypeface = QStringLiteral("kelvon Futura");
const QString MakerLogo = QStringLiteral(":/kelvon/splashScreen/Resources/splashScreen/kelvonSplashScreenLogo.png");
constexpr int BandAlpha = 190;
constexpr int TextBoldWeight = 75;
} // namespace

SplashScreen::SplashScreen()
{
    // Registered first, because the resource paths below are looked up right away.
    InitSplashScreenResources();
    // Without the product typeface the title takes the nearest font.
    if (QFile::exists(ProductTypefaceFile))
        QFontDatabase::addApplicationFont(ProductTypefaceFile);
    m_makerLogo = QPixmap(MakerLogo);
    // The plain canvas gives the window its size; drawContents paints over all of it.
    QPixmap canvas(Width, Height);
    canvas.fill(QColor(49, 49, 49));
    setPixmap(canvas);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

void SplashScreen::ShowMessage(const QString& message, int progress)
{
    m_message = message;
    m_progress = qBound(0, progress, 100);
    // repaint() draws immediately, while update() would wait for an event loop that may not be
    // running during startup.
    repaint();
}

void SplashScreen::ShowMessage(const QString& message)
{
    ShowMessage(message, m_progress);
}

void SplashScreen::SetTitle(const QString& title)
{
    // QString compares null and empty as equal, but drawContents shows the application name for a
    // null title and nothing for an empty one, so a change between the two must still repaint.
    if (title == m_title && title.isNull() == m_title.isNull())
        return;
    m_title = title;
    repaint();
}

QString SplashScreen::GetTitle() const
{
    return m_title;
}

void SplashScreen::SetLogo(const QPixmap& artwork)
{
    m_artwork = artwork;
    repaint();
}

void SplashScreen::SetProgressBarVisible(bool visible)
{
    m_progressBarVisible = visible;
    repaint();
}

void SplashScreen::SetScreen(const QScreen* screen)
{
    if (!screen)
        return;
    // Centres the window in the area free of task bars, in desktop coordinates. With an area from
    // 0 to 1919 and a window 680 wide, the left edge is 959 - 339 = 620.
    const QRect available = screen->availableGeometry();
    const QRect own = geometry();
    move((available.left() + available.right()) / 2 - (own.right() - own.left()) / 2,
        (available.top() + available.bottom()) / 2 - (own.bottom() - own.top()) / 2);
}

int SplashScreen::GetProgress() const
{
    return m_progress;
}

QString SplashScreen::GetMessage() const
{
    return m_message;
}

int SplashScreen::BarWidth(int progress)
{
    // Multiplied before the integer division; dividing first would give 0 for any progress below
    // 100.
    return qBound(0, progress, 100) * BarLength / 100;
}

void SplashScreen::drawContents(QPainter* painter)
{
    // Later calls cover earlier ones, so the order is background, artwork, translucent bands, then
    // logo, texts and bar.
    painter->fillRect(QRect(0, 0, Width, Height), QColor(49, 49, 49));
    if (!m_artwork.isNull())
        painter->drawPixmap(0, 0, m_artwork);
    painter->setPen(Qt::NoPen);
    painter->fillRect(QRect(QPoint(0, 0), QPoint(679, 105)), QColor(0, 0, 0, BandAlpha));
    painter->drawPixmap(485, 37, m_makerLogo);

    QFont titleFont(ProductTypeface, 24, TextBoldWeight);
    painter->setFont(titleFont);
    painter->setPen(Qt::white);
    const QString title = m_title.isNull() ? QCoreApplication::applicationName() : m_title;
    // The title's box ends at x 439, short of the logo at 485.
    painter->drawText(QRect(40, 40, 400, QFontMetrics(titleFont).height()), Qt::AlignLeft | Qt::AlignVCenter, title);

    painter->setPen(Qt::NoPen);
    painter->fillRect(QRect(QPoint(0, 320), QPoint(679, 425)), QColor(0, 0, 0, BandAlpha));
    if (m_progressBarVisible)
    {
        // A QRect made from two points includes both corners, hence the - 1 that keeps the bar
        // exactly BarLength wide.
        painter->fillRect(QRect(QPoint(BarLeft, BarTop), QPoint(BarLeft + BarLength - 1, BarTop + BarHeight - 1)),
            QColor(83, 83, 83));
        const int filled = BarWidth(m_progress);
        if (filled > 0)
            painter->fillRect(QRect(QPoint(BarLeft, BarTop), QPoint(BarLeft + filled - 1, BarTop + BarHeight - 1)),
                QColor(250, 205, 0));
    }

    QFont messageFont(QStringLiteral("Arial"), 10, TextBoldWeight);
    painter->setFont(messageFont);
    painter->setPen(Qt::white);
    const QFontMetrics metrics(messageFont);
    // A message wider than the bar ends in an ellipsis, measured with the font it is drawn in.
    painter->drawText(QRect(BarLeft, 380, BarLength, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(m_message, Qt::ElideRight, BarLength));
}

} // namespace kelvon::Gui
