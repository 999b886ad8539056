#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/ScalingDirection.h"
#include "Utility/Controller/Units.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QSize>
#include <QSizeF>
#include <QString>

class QFontMetrics;

class QAbstractButton;
class QEvent;
class QHBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class QWidget;

// Static helpers shared by the views: switching a widget's style class at
// run time and laying out the 2D diagrams. Rectangles are in world
// coordinates (metres). The rectangles read from the venue and the
// cabinets are the shared views' (SharedViews/UI/ViewRectangles.h): this
// toolkit names no model type.
class UiUtilities : public QObject
{
    Q_OBJECT

public:
    // True while Ctrl (the Command key on macOS) is held: steppers take
    // their coarse step.
    static bool IsCoarseStep();

    using ScalingDirection = Trevalo::ScalingDirection;
    static constexpr ScalingDirection ScaleToWidth = Trevalo::ScaleToWidth;
    static constexpr ScalingDirection ScaleToHeight = Trevalo::ScaleToHeight;

    // How a 2D diagram looks at the venue.
    enum ViewDirection : int
    {
        ViewTop = 0,
        ViewSide = 1,
        ViewEnd = 2,
        ViewIsometric = 3
    };

    // Sets the "customStyle" property and restyles the widget, so that
    // the style sheet's rules for the new class apply at once.
    static void SetCustomStyleSheet(QWidget* widget, const QString& styleClass);
    // Makes a widget take the style sheet's rules anew after a change of
    // what they select on (a property, the enabled state): it and the
    // captions inside it (which rules select by it) are polished again and
    // told of a change of style, as a change of the sheet tells them, so
    // that the box of the rules they take now (a frame's border width, its
    // margins) is laid out too, not only painted. The one way to
    // do so: a re-polish alone leaves a frame the border width it had and
    // its captions their old rules, laid out and drawn otherwise than after
    // a look switch.
    static void Restyle(QWidget* widget);
    // The view background's style class of the build's development status:
    // "widgetKelvonView" for a release, its "Beta" or "Alpha" variant (with
    // the build's mark) otherwise.
    static QString ViewStyleClass();
    // Whether a hidden widget keeps its place in its layout.
    static void SetRetainSizeWhenHidden(QWidget* widget, bool retain);
    // Step buttons repeat while held: first after a second, then every
    // 125 ms.
    static void SetStepAutoRepeat(QAbstractButton* button);
    // Gives every step button under root (a button of a step class of the
    // style sheets, "buttonKelvonPairDec" or "…Inc") that shows neither a
    // text nor an icon its sign, "-" or "+": a form's blank pair was drawn
    // as two empty squares.
    static void ShowStepSigns(QWidget* root);
    // The sign a button of that style class shows, or none for another.
    static QString StepSign(const QString& styleClass);
    // A key press of Tab or Backtab with Qt's Meta (the Control key on
    // macOS), or with Ctrl elsewhere: the window's page walk, so controls
    // let it through.
    static bool IsMetaTab(const QEvent* event);
    // Puts the controls that take the focus in each of parts (in their
    // order in the focus chain) one after another in the chain, after the
    // last control of before: for parts made before what is read before
    // them.
    static void PlaceAfterInTabOrder(QWidget* before, const QList<QWidget*>& parts);
    // Makes Qt's tool-bar extension button (where a bar holds what it has
    // no room for) a stop of Tab, right after last, the bar's last control.
    static void ReachToolBarExtensionAfter(QToolBar* bar, QWidget* last);
    // Gives the focus to the window's next (previous) control that takes
    // Tab outside widget, as Tab from widget's last control would, and
    // brings it into view in the scroll areas around it; false where the
    // window has none.
    static bool FocusPast(QWidget* widget, bool next);
    // Brings control, inside area's widget, into sight with the margins
    // round it (Qt's own are 50 pixels), as QScrollArea::ensureWidgetVisible
    // does, but sideways only where the control is not wholly in sight
    // across: the margin alone moved a page or the dock sideways for each
    // control near its edge that came into sight from above or below.
    // A table that has the focus is brought into sight at its current cell.
    static void BringIntoSight(QScrollArea* area, QWidget* control, int xmargin = 50, int ymargin = 50);
    // Brings control into sight in every scroll area that holds it, the
    // innermost first (a table with the focus at its current cell, in
    // itself first).
    static void BringIntoSightAround(QWidget* control);
    // A tooltip that shows text from a file, a server or a user as it is.
    // Its direction-changing and zero-width characters show as marks and it
    // is cut to a few lines (ShownText::Note). Qt renders a tooltip that
    // looks like markup as rich text; such a text becomes HTML of its own
    // that shows it escaped, with its line breaks. Any other text (the empty
    // one too: no tooltip) is returned as it is.
    static QString PlainToolTip(const QString& text);
    // A plain text from outside as a word-wrapped label of that font shows
    // it within room (pixels): its hidden characters as marks
    // (ShownText), a word wider than the room cut in its middle (a path
    // keeps its start and its file name; the label wraps at spaces only),
    // and the text cut with "…" where its lines would pass the room's
    // height.
    static QString FittedPlainText(const QString& text, const QFontMetrics& metrics, const QSize& room);
    // Shows a plain text from outside on a word-wrapped label as
    // FittedPlainText fits it to the label's width and lines lines, again
    // whenever the label's width changes (a layout gives it its width
    // after the text came), the whole text in its tooltip where it shows
    // cut.
    static void SetFittedPlainText(QLabel* label, const QString& text, int lines);
    // A name from outside as a caption names it (a group's name in a
    // diagram's caption): its hidden characters as marks, cut with "…" to
    // CaptionNameCharacters of the font's average width, so that a long
    // name never widens the page past the window.
    static constexpr int CaptionNameCharacters = 18;
    // characters: a tighter bound where two captions share a row.
    static QString CaptionName(
        const QString& name, const QFontMetrics& metrics, int characters = CaptionNameCharacters);
    // A caption on a label or a button as shown (with the names cut), the
    // whole caption in its tooltip where the two differ.
    static void SetCaption(QLabel* label, const QString& shown, const QString& whole);
    static void SetCaption(QAbstractButton* button, const QString& shown, const QString& whole);
    // A horizontal row of the widgets with no margins and no spacing, set
    // on the owner.
    static QHBoxLayout* CreateTightRow(QWidget* owner, const QList<QWidget*>& widgets);
    // A menu entry's text as a button or a box shows it: the mnemonic
    // marks dropped ("Save &as..." gives "Save as..."), "&&" read as "&".
    // A button keeps no mnemonic of the menus' own: Alt and the letter
    // belong to the menu bar.
    static QString WithoutMnemonic(const QString& text);
    // A text from outside (a file's name, a window's title) as a menu
    // entry that shows it as it is ("&" doubled), with the mnemonic of its
    // number: "&1 Arena.kvpr" from 1 to 9, no mnemonic beyond.
    static QString NumberedMenuEntry(int number, const QString& text);
    // The same with the first letter or digit of the text that no entry
    // of the menu takes yet as its mnemonic (none where all are taken);
    // taken gathers the mnemonics given, in lower case.
    static QString MenuEntryWithFreeMnemonic(const QString& text, QString& taken);
    // Each time the menu opens, a submenu of it (at any depth) whose
    // entries are all hidden shows disabled, as an entry that cannot act
    // now does, and enabled again once one shows: enabled but empty, its
    // letter (Alt+F, I) marked it and opened nothing. The entries keep
    // their places. Once the menu closes such a submenu is enabled again
    // (its entries' shortcuts act wherever a page shows them). A submenu
    // its owner disabled stays as the owner left it.
    static void DisableEmptySubmenusWhenShown(QMenu* menu);

    // The smallest axis-parallel rectangle that holds both rectangles, each
    // taken as RectGeometry::BoundingRect takes one.
    static QRectF BoundingRect(const QRectF& first, const QRectF& second);

    // The grid step of a diagram for a visible span in metres.
    static double CalculateScale(double span);
    // The same, coarsened along 1, 2, 5 times a power of ten until two
    // steps lie at least labelPixels apart on a span shown spanPixels
    // long, so that the steps' labels never overlap.
    static double CalculateScale(double span, double spanPixels, double labelPixels);
    // The grid steps along x (width) and y (height) of a region in metres
    // drawn into pixels at one scale for both: each steps so that two of
    // its length labels in metrics and units (the farther end's the widest,
    // the one at 0 carries " (X)") stay a space apart.
    static QSizeF GridSteps(
        const QRectF& region, const QSizeF& pixels, const QFontMetrics& metrics, Units::MeasuringUnits units);
    // Point size of a diagram's grid labels on screen for the diagram's
    // width in pixels: 8 up to 2000 px, growing with the width beyond. A
    // view takes its current width, the one its fit and next paint use.
    static int GridLabelPointSize(int widgetWidth);

    // The projected rectangle of the listening planes and cabinets with
    // 10 m of margin on every side. planeRects are the top-view (x, y)
    // rectangles of the enabled listening planes that have an area (the
    // planes contribute them in every direction); mountingPoints are the
    // cabinets' mounting points.
    static QRectF CalculateBoundingRectUnscaled(
        const QList<QRectF>& planeRects, const QList<Point>& mountingPoints, ViewDirection direction);
    // The same, fitted to the drawing area's aspect ratio.
    static QRectF CalculateBoundingRect(const QList<QRectF>& planeRects, const QList<Point>& mountingPoints,
        const QSizeF& size, ViewDirection direction);
    static bool CalculateScalingDirection(const QList<QRectF>& planeRects, const QList<Point>& mountingPoints,
        const QSizeF& size, ViewDirection direction);
    // (The same from the listening planes and cabinets themselves, and the
    // section diagrams' rectangles: SharedViews/UI/ViewRectangles.h.)

    // The rectangle enlarged in one dimension, about its centre, to the
    // aspect ratio of the drawing area.
    static QRectF ScaleRectangle(const QSizeF& size, const QRectF& rect);
    // True when the height limits the scale (the content fills the
    // drawing area's height).
    static bool CalculateScalingDirection(const QSizeF& size, const QRectF& rect);
    // The side-view (x, z) rectangle of the points with 5 m of margin
    // along x and 1 m along z, snapped outwards to the grid and fitted to
    // the drawing area's aspect ratio.
    static QRectF CalculateBoundingRect(const QSizeF& size, const QList<Point>& points);
};
