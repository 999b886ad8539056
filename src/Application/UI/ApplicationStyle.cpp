#include "Application/UI/ApplicationStyle.h"

#include "Application/Controller/ApplicationInstance.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>

static void InitToolkitResources()
{
    Q_INIT_RESOURCE(toolkit);
    Q_INIT_RESOURCE(stylesheets);
}

void ApplicationStyle::InitResources()
{
    InitToolkitResources();
}

QString ApplicationStyle::StyleSheet(bool dayMode)
{
    const QString folder = dayMode ? QStringLiteral(":/kelvon/stylesheets/day/Resources/stylesheets/day")
                                   : QStringLiteral(":/kelvon/stylesheets/night/Resources/stylesheets/night");
    QString sheet;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sheet += QString::fromUtf8(file.readAll());
    }
    return sheet;
}

namespace
{
struct Colours
{
    QColor window, windowText, base, alternateBase, text, button, buttonText, light, midlight, mid, dark, shadow,
        highlight, highlightedText, toolTipBase, toolTipText, placeholderText, link, linkVisited;
    // A disabled control's text, and the button it is drawn on.
    QColor disabledText, disabledButton;
};

// The greys of the sheets: the dialog's background is the window, the
// fields' the base, the default button's the button; the highlight is the
// sheets' selection colour.
const Colours DayColours{QColor(240, 240, 240), QColor(30, 30, 30), QColor(255, 255, 255), QColor(245, 245, 245),
    QColor(30, 30, 30), QColor(215, 215, 215), QColor(30, 30, 30), QColor(255, 255, 255), QColor(230, 230, 230),
    QColor(185, 185, 185), QColor(160, 160, 160), QColor(120, 120, 120), QColor(255, 217, 115), QColor(30, 30, 30),
    QColor(255, 255, 225), QColor(30, 30, 30), QColor(110, 110, 110), QColor(0, 90, 180), QColor(110, 50, 160),
    QColor(120, 120, 120), QColor(225, 225, 225)};
const Colours NightColours{QColor(55, 55, 55), QColor(225, 225, 225), QColor(45, 45, 45), QColor(55, 55, 55),
    QColor(225, 225, 225), QColor(70, 70, 70), QColor(225, 225, 225), QColor(105, 105, 105), QColor(83, 83, 83),
    QColor(60, 60, 60), QColor(35, 35, 35), QColor(20, 20, 20), QColor(115, 140, 155), QColor(27, 27, 27),
    QColor(40, 40, 40), QColor(225, 225, 225), QColor(160, 160, 160), QColor(110, 175, 235), QColor(180, 150, 235),
    QColor(150, 150, 150), QColor(60, 60, 60)};
} // namespace

QPalette ApplicationStyle::Palette(bool dayMode)
{
    const Colours& c = dayMode ? DayColours : NightColours;
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, disabled ? c.disabledText : c.windowText);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, disabled ? c.disabledText : c.text);
        palette.setColor(group, QPalette::Button, disabled ? c.disabledButton : c.button);
        palette.setColor(group, QPalette::ButtonText, disabled ? c.disabledText : c.buttonText);
        palette.setColor(group, QPalette::BrightText, QColor(Qt::white));
        palette.setColor(group, QPalette::Light, c.light);
        palette.setColor(group, QPalette::Midlight, c.midlight);
        palette.setColor(group, QPalette::Mid, c.mid);
        palette.setColor(group, QPalette::Dark, c.dark);
        palette.setColor(group, QPalette::Shadow, c.shadow);
        palette.setColor(group, QPalette::Highlight, c.highlight);
        palette.setColor(group, QPalette::HighlightedText, c.highlightedText);
        palette.setColor(group, QPalette::ToolTipBase, c.toolTipBase);
        palette.setColor(group, QPalette::ToolTipText, c.toolTipText);
        palette.setColor(group, QPalette::PlaceholderText, disabled ? c.disabledText : c.placeholderText);
        palette.setColor(group, QPalette::Link, c.link);
        palette.setColor(group, QPalette::LinkVisited, c.linkVisited);
    }
    return palette;
}

void ApplicationStyle::applyStyleSheet()
{
    InitResources();
    const bool dayMode = ApplicationInstance::IsDayMode();
    // The palette first, so that the sheet's restyling of every widget
    // starts from the new colours.
    QApplication::setPalette(Palette(dayMode));
    // Qt restyles a changed application sheet from every widget it styled
    // before and again from each of that widget's ancestors: a widget deep
    // in a page is polished twenty times over, and a look switch of a
    // window of a few thousand widgets takes seconds. A sheet set where
    // none is polishes each styled widget once (and once more on the way,
    // under the plain style), and the unstyled ones when they are shown.
    if (!qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(QString());
    qApp->setStyleSheet(StyleSheet(dayMode));
}
