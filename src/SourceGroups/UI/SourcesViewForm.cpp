/*
 * Builds the widget tree of the sources view and supplies its texts. setupUi creates a stack of
 * four pages (main array, point source group, sub array and a blank page) and keeps the widgets
 * and layouts in members, through which the rest of the program reaches them. The small helpers at
 * the top set layout metrics, derive fonts and add combo box entries that still lack a text. Near
 * its end setupUi calls retranslateUi, which needs those widgets and entries to exist already. The
 * widgets all hang below the one passed in, so they are deleted together with it.
 */
#include "SourceGroups/UI/SourcesViewForm.h"

#include "Utility/UI/ComboBox.h"
#include "Utility/UI/PushButtonTrevalo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace
{
// Spacing and margins of a layout; -1 keeps the style's value.
void SetUpLayout(QLayout* layout, int spacing, const QMargins& margins, bool minimumSize)
{
    // A negative spacing skips the call, so the spacing stays whatever the style supplies. On a
    // grid, setSpacing would set the horizontal and the vertical distance at once, which is why
    // grids that need two different values pass -1 here and call setHorizontalSpacing and
    // setVerticalSpacing afterwards.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    // The margins in force are read before anything is written, since they stand in for the sides
    // given as -1. For a layout installed on a widget these are the style's values, while a layout
    // that has no parent yet reports 0 on each side. The call is therefore meant for a fresh
    // layout: margins set earlier would be taken for the style's.
    const QMargins style = layout->contentsMargins();
    // The four sides are written in one call, so a side taken from the style turns into a fixed
    // number and no longer follows a later change of style. With {0, 0, 0, -1} and a style margin
    // of 11 pixels, the layout ends up with 0, 0, 0, 11. A side given as 0 is a real value and is
    // used as such; negative numbers alone mean "keep".
    layout->setContentsMargins(margins.left() < 0 ? style.left() : margins.left(),
        margins.top() < 0 ? style.top() : margins.top(), margins.right() < 0 ? style.right() : margins.right(),
        margins.bottom() < 0 ? style.bottom() : margins.bottom());
    // This constraint makes the layout hold its widget's minimum size at what the contents need,
    // and it overwrites a minimum that was set on the widget by hand. Frames with the flag
    // therefore can't be squeezed until their contents overlap. With false, the layout stays on
    // Qt's default constraint.
    if (minimumSize)
        layout->setSizeConstraint(QLayout::SetMinimumSize);
}

// Returns the given font with its weight changed and its family and size kept. The parameter is a
// copy, so the widget whose font() is passed in looks the same until the result goes to setFont.
// Callers use it after the widget has been created with its parent, because only then does font()
// include what the parents hand down.
QFont WeightedFont(QFont font, bool bold)
{
    // setBold knows two weights, bold and normal. Passing false is thus not a "leave as it is": it
    // also takes away a bold or otherwise unusual weight that the font arrived with.
    font.setBold(bold);
    return font;
}

// Starts from a default QFont instead of a widget's current font, and states only the size and the
// weight. When such a font is set on a widget, the properties it doesn't state, such as the
// family, are filled in from what the widget inherits. WeightedFont is the one to use where the
// current size has to stay.
QFont NormalFont(int pointSize)
{
    QFont font;
    // The size is given in points, so the height in pixels depends on the resolution of the
    // screen. QFont accepts values above 0 only; the two callers both pass 8.
    font.setPointSize(pointSize);
    font.setBold(false);
    return font;
}

// The translation step gives the entries their texts.
void AddEmptyItems(QComboBox* box, int count)
{
    // An entry must exist before setItemText can give it a text, as that call does nothing for an
    // index without an entry. The count has to agree with the indexes used in retranslateUi: a
    // count of 3 needs texts for 0, 1 and 2. A count of 0 adds nothing. The first entry put into
    // an empty box also becomes its current one, so the boxes filled here start on index 0.
    for (int i = 0; i < count; ++i)
        box->addItem(QString());
}
} // namespace

// The blocks below share one pattern: create the widget with its parent, name it, set policy,
// limits and style name, give it a layout, and add it to the parent's layout or stack. Call this
// once for a widget. A second call would build a second tree, overwrite the member pointers and
// run into a widget that already has a layout. The argument is used at once without a check, so it
// must not be null.
void Ui_sourcesViewClass::setupUi(QWidget* sourcesViewClass)
{
    // A name the caller has already chosen is kept, since lookups and style rules may depend on
    // it. The default fills in only when the widget has none.
    if (sourcesViewClass->objectName().isEmpty())
        sourcesViewClass->setObjectName(QStringLiteral("sourcesViewClass"));
    // This is just a starting size. Once the form sits in another widget's layout, that layout
    // decides; shown as a window of its own, the form opens at 1262 by 901 pixels.
    sourcesViewClass->resize(1262, 901);
    // An explicit minimum takes the place of the one Qt works out from the contents. At 10 by 10
    // the form can be pressed far below the size its pages would like, and the scroll areas inside
    // the pages then make the rest reachable. Without this line the minimum of the pages would
    // count instead.
    sourcesViewClass->setMinimumSize(QSize(10, 10));
    // customStyle is a dynamic property that nothing in this code reads back. A style sheet can
    // select on it, for example with [customStyle="widgetKelvonView"]. A misspelt value raises no
    // error; the widget simply misses its rule. The property is set before the widget is first
    // shown, so it is in place when the style is applied. Changing it later needs an unpolish and
    // polish of the widget before the new look appears.
    sourcesViewClass->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    // The member is assigned while the argument is worked out, so it is valid before SetUpLayout
    // runs. With no spacing and no margins the stack reaches the edges of the form; the borders
    // around the contents come from the layouts of the pages.
    SetUpLayout(sourcesViewClassLayout = new QHBoxLayout(sourcesViewClass), 0, {0, 0, 0, 0}, false);
    // Shows one page at a time. Pages are numbered by the order of the addWidget calls: 0 for the
    // main array, 1 for the point source group, 2 for the sub array, 3 for the blank page. Code
    // that selects a page by number depends on this order, so a new page belongs after the last of
    // them. Giving a widget the stack as its parent doesn't make it a page yet; addWidget does.
    stackedWidgetSourcesContent = new QStackedWidget(sourcesViewClass);
    stackedWidgetSourcesContent->setObjectName(QStringLiteral("stackedWidgetSourcesContent"));
    {
        // The braces give the variable a scope of its own, so the same name can serve again and
        // again in this long function; setSizePolicy keeps a copy. MinimumExpanding treats the
        // size hint as the lower limit and asks for spare room, which suits areas that hold
        // diagrams. Minimum has the same lower limit but makes no claim on spare room, which suits
        // captions and rows of controls.
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        stackedWidgetSourcesContent->setSizePolicy(policy);
    }
    stackedWidgetSourcesContent->setProperty("customStyle", QStringLiteral("stackedWidgetKelvonViewContent"));
    sourcesViewClassLayout->addWidget(stackedWidgetSourcesContent);

    // Page 0, which is also the current page when setupUi returns. Its contents are nested as
    // page, scroll area, scroll contents, content frame and then a frame with two columns: loads,
    // array view and pickpoints on the left, acoustic diagrams and signal settings on the right.
    MainArrayContentWidget = new QWidget(stackedWidgetSourcesContent);
    MainArrayContentWidget->setObjectName(QStringLiteral("MainArrayContentWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        MainArrayContentWidget->setSizePolicy(policy);
    }
    MainArrayContentWidget->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    MainArrayContentWidgetLayout = new QVBoxLayout(MainArrayContentWidget);
    // The page has a border of 9 pixels and takes its minimum size from the scroll area in it. The
    // layouts of the two other scrolled pages don't get margins in this function, so their borders
    // are those of the style.
    SetUpLayout(MainArrayContentWidgetLayout, 6, {9, 9, 9, 9}, true);
    stackedWidgetSourcesContent->addWidget(MainArrayContentWidget);

    scrollAreaMainArray = new QScrollArea(MainArrayContentWidget);
    scrollAreaMainArray->setObjectName(QStringLiteral("scrollAreaMainArray"));
    scrollAreaMainArray->setFrameShape(QFrame::NoFrame);
    // With this on, the area stretches its contents to fill the viewport and brings up scroll bars
    // once the viewport gets smaller than the minimum of the contents. Switched off, the contents
    // would keep one size and sit in a corner of a large window.
    scrollAreaMainArray->setWidgetResizable(true);
    scrollAreaMainArray->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    MainArrayContentWidgetLayout->addWidget(scrollAreaMainArray);

    // The scroll area is the parent only for the moment. setWidget below moves the widget to the
    // area's viewport and makes the area its owner, so code that climbs the parent chain from here
    // meets the viewport first.
    scrollAreaMainArrayContent = new QWidget(scrollAreaMainArray);
    scrollAreaMainArrayContent->setObjectName(QStringLiteral("scrollAreaMainArrayContent"));
    scrollAreaMainArrayContent->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    scrollAreaMainArrayContentLayout = new QHBoxLayout(scrollAreaMainArrayContent);
    // The flag ties the widget's minimum to its contents. This is the size the scroll area
    // compares with its viewport, so the diagrams below are scrolled in a small window and not
    // squeezed.
    SetUpLayout(scrollAreaMainArrayContentLayout, 0, {0, 0, 0, 0}, true);
    // This has to come after the layout is installed. Qt asks for that order, because a widget
    // whose layout arrives after setWidget may stay invisible in the area.
    scrollAreaMainArray->setWidget(scrollAreaMainArrayContent);

    frmMainArrayContent = new QFrame(scrollAreaMainArrayContent);
    frmMainArrayContent->setObjectName(QStringLiteral("frmMainArrayContent"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmMainArrayContent->setSizePolicy(policy);
    }
    frmMainArrayContent->setFrameShape(QFrame::NoFrame);
    frmMainArrayContent->setFrameShadow(QFrame::Plain);
    frmMainArrayContent->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    frmMainArrayContentLayout = new QVBoxLayout(frmMainArrayContent);
    // This layout receives a single item, frmMainArrayDiagrams, so no spacing comes into play. It
    // leaves room for further rows below the two columns without a change to the nesting.
    SetUpLayout(frmMainArrayContentLayout, 0, {0, 0, 0, 0}, true);
    scrollAreaMainArrayContentLayout->addWidget(frmMainArrayContent);

    frmMainArrayDiagrams = new QFrame(frmMainArrayContent);
    frmMainArrayDiagrams->setObjectName(QStringLiteral("frmMainArrayDiagrams"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmMainArrayDiagrams->setSizePolicy(policy);
    }
    frmMainArrayDiagrams->setFrameShape(QFrame::NoFrame);
    frmMainArrayDiagrams->setFrameShadow(QFrame::Plain);
    frmMainArrayDiagramsLayout = new QHBoxLayout(frmMainArrayDiagrams);
    // Keeps 6 pixels between the two columns and 20 pixels free below them. The layout gets two
    // items, frmMechanics as index 0 and frmAcoustics as index 1, and the setStretch calls near
    // the end of this function address them by these numbers. An item inserted in front of them
    // would shift the stretch to the wrong column.
    SetUpLayout(frmMainArrayDiagramsLayout, 6, {0, 0, 0, 20}, true);
    frmMainArrayContentLayout->addWidget(frmMainArrayDiagrams);

    // Left column. It gets three frames from top to bottom, 14 pixels apart: load information,
    // array diagram and pickpoint settings. The array diagram alone has an expanding vertical
    // policy among them, so it takes the height that the other two leave over.
    frmMechanics = new QFrame(frmMainArrayDiagrams);
    frmMechanics->setObjectName(QStringLiteral("frmMechanics"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmMechanics->setSizePolicy(policy);
    }
    frmMechanics->setFrameShape(QFrame::NoFrame);
    frmMechanics->setFrameShadow(QFrame::Plain);
    frmMechanicsLayout = new QVBoxLayout(frmMechanics);
    SetUpLayout(frmMechanicsLayout, 14, {0, 0, 0, 0}, true);
    frmMainArrayDiagramsLayout->addWidget(frmMechanics);

    // Right column. Its policy asks for no spare room; the stretch of 2 set at the end gives it
    // its share of the width. It holds the top view, the diagrams with the signal settings, and a
    // further frame with an aiming profile and a polar pattern. This function hides none of them,
    // so whoever fills the view decides which of them to show.
    frmAcoustics = new QFrame(frmMainArrayDiagrams);
    frmAcoustics->setObjectName(QStringLiteral("frmAcoustics"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmAcoustics->setSizePolicy(policy);
    }
    frmAcoustics->setFrameShape(QFrame::NoFrame);
    frmAcoustics->setFrameShadow(QFrame::Plain);
    frmAcousticsLayout = new QVBoxLayout(frmAcoustics);
    SetUpLayout(frmAcousticsLayout, 10, {0, 0, 0, 0}, false);
    frmMainArrayDiagramsLayout->addWidget(frmAcoustics);

    frmMainArrayLoadInformation = new QFrame(frmMechanics);
    frmMainArrayLoadInformation->setObjectName(QStringLiteral("frmMainArrayLoadInformation"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmMainArrayLoadInformation->setSizePolicy(policy);
    }
    // For the column layout, an explicit minimum replaces the one derived from the rows inside.
    // The frame still asks for the full height of its rows through its size hint: four rows of
    // labels with at least 26 pixels each make 104, plus the dividing lines. The 100 pixels are
    // the limit when space runs short.
    frmMainArrayLoadInformation->setMinimumSize(QSize(0, 100));
    frmMainArrayLoadInformation->setFrameShape(QFrame::NoFrame);
    frmMainArrayLoadInformation->setFrameShadow(QFrame::Plain);
    frmMainArrayLoadInformationLayout = new QVBoxLayout(frmMainArrayLoadInformation);
    SetUpLayout(frmMainArrayLoadInformationLayout, 0, {0, 0, 0, 0}, false);
    frmMechanicsLayout->addWidget(frmMainArrayLoadInformation);

    // Upper of the two load headers, a row with caption, verdict, a note on limits and the
    // percentage. MinimumExpanding lets it span the column, while its height follows the labels.
    frmTensionLoadHeader = new QFrame(frmMainArrayLoadInformation);
    frmTensionLoadHeader->setObjectName(QStringLiteral("frmTensionLoadHeader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmTensionLoadHeader->setSizePolicy(policy);
    }
    frmTensionLoadHeader->setFrameShape(QFrame::NoFrame);
    frmTensionLoadHeader->setFrameShadow(QFrame::Plain);
    frmTensionLoadHeader->setLineWidth(0);
    // The green style goes with the starting texts "Load OK" and "0% of load limit" from
    // retranslateUi. Code that reports another state has to change the style name and the texts
    // together, and do so for this frame and frmCompressionLoadHaderContent separately.
    frmTensionLoadHeader->setProperty("customStyle", QStringLiteral("frameKelvonLoadHeaderGreen"));
    frmTensionLoadHeaderLayout = new QHBoxLayout(frmTensionLoadHeader);
    // The margin of 6 at the sides returns in the compression row and in the weight grid below. As
    // the frames around them add no margins, the captions of all these rows start on the same
    // vertical line. Changing one of the three breaks that line.
    SetUpLayout(frmTensionLoadHeaderLayout, 6, {6, 0, 6, 0}, false);
    frmMainArrayLoadInformationLayout->addWidget(frmTensionLoadHeader);

    lblTension = new QLabel(frmTensionLoadHeader);
    lblTension->setObjectName(QStringLiteral("lblTension"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblTension->setSizePolicy(policy);
    }
    // Both header captions get a minimum width of 100 pixels. As long as neither text needs more,
    // "Load:" and "Compression:" take the same room and the labels behind them start at the same
    // place. A translation longer than that widens its own row only.
    lblTension->setMinimumSize(QSize(100, 26));
    lblTension->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmTensionLoadHeaderLayout->addWidget(lblTension);

    lblTensionLoadOk = new QLabel(frmTensionLoadHeader);
    lblTensionLoadOk->setObjectName(QStringLiteral("lblTensionLoadOk"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblTensionLoadOk->setSizePolicy(policy);
    }
    lblTensionLoadOk->setMinimumSize(QSize(0, 26));
    lblTensionLoadOk->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmTensionLoadHeaderLayout->addWidget(lblTensionLoadOk);

    lblTensionBgvLimits = new QLabel(frmTensionLoadHeader);
    lblTensionBgvLimits->setObjectName(QStringLiteral("lblTensionBgvLimits"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblTensionBgvLimits->setSizePolicy(policy);
    }
    lblTensionBgvLimits->setMinimumSize(QSize(0, 26));
    lblTensionBgvLimits->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmTensionLoadHeaderLayout->addWidget(lblTensionBgvLimits);

    // Fourth item of the row, index 3. It alone gets a stretch at the end of this function, so it
    // takes the width that the other labels leave, and the right alignment moves the percentage to
    // the far edge. Inserting a label before it would give that stretch to the wrong item.
    lblTensionLoadLimit = new QLabel(frmTensionLoadHeader);
    lblTensionLoadLimit->setObjectName(QStringLiteral("lblTensionLoadLimit"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblTensionLoadLimit->setSizePolicy(policy);
    }
    lblTensionLoadLimit->setMinimumSize(QSize(0, 26));
    lblTensionLoadLimit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTensionLoadLimit->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmTensionLoadHeaderLayout->addWidget(lblTensionLoadLimit);

    // Unlike the upper header this is a wrapper: a thin line first, then the frame with the
    // labels. Hiding the wrapper takes away the line together with the row, so the load
    // information closes up without a stray line.
    frmCompressionLoadHader = new QFrame(frmMainArrayLoadInformation);
    frmCompressionLoadHader->setObjectName(QStringLiteral("frmCompressionLoadHader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmCompressionLoadHader->setSizePolicy(policy);
    }
    frmCompressionLoadHader->setFrameShape(QFrame::NoFrame);
    frmCompressionLoadHader->setFrameShadow(QFrame::Plain);
    frmCompressionLoadHaderLayout = new QVBoxLayout(frmCompressionLoadHader);
    SetUpLayout(frmCompressionLoadHaderLayout, 0, {0, 0, 0, 0}, false);
    frmMainArrayLoadInformationLayout->addWidget(frmCompressionLoadHader);

    hLineCompressionHeader = new QFrame(frmCompressionLoadHader);
    hLineCompressionHeader->setObjectName(QStringLiteral("hLineCompressionHeader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        hLineCompressionHeader->setSizePolicy(policy);
    }
    hLineCompressionHeader->setMinimumSize(QSize(1, 0));
    // 16777215 is Qt's largest widget size (QWIDGETSIZE_MAX), which here means no limit on the
    // width. The height is held to a single pixel. The same number stands further down wherever
    // just one direction is to be capped.
    hLineCompressionHeader->setMaximumSize(QSize(16777215, 1));
    // The policy set above survives this call. Choosing a line shape gives a frame a line's policy
    // only when none has been set explicitly. Lines that set no policy, such as hLine7 and hLine2,
    // depend on that: a horizontal line may grow in length but keeps its thickness, and a vertical
    // one the other way round.
    hLineCompressionHeader->setFrameShape(QFrame::HLine);
    hLineCompressionHeader->setFrameShadow(QFrame::Plain);
    hLineCompressionHeader->setProperty("customStyle", QStringLiteral("lineKelvonGrey"));
    frmCompressionLoadHaderLayout->addWidget(hLineCompressionHeader);

    // Built like frmTensionLoadHeader: the same style, margins and spacing, and four labels in the
    // same order. The two rows form columns only while they stay alike, and the stretch at index 3
    // is set for both at the end, so a label added to one of them belongs in the other too.
    frmCompressionLoadHaderContent = new QFrame(frmCompressionLoadHader);
    frmCompressionLoadHaderContent->setObjectName(QStringLiteral("frmCompressionLoadHaderContent"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmCompressionLoadHaderContent->setSizePolicy(policy);
    }
    frmCompressionLoadHaderContent->setFrameShape(QFrame::NoFrame);
    frmCompressionLoadHaderContent->setFrameShadow(QFrame::Plain);
    frmCompressionLoadHaderContent->setLineWidth(0);
    frmCompressionLoadHaderContent->setProperty("customStyle", QStringLiteral("frameKelvonLoadHeaderGreen"));
    frmCompressionLoadHaderContentLayout = new QHBoxLayout(frmCompressionLoadHaderContent);
    SetUpLayout(frmCompressionLoadHaderContentLayout, 6, {6, 0, 6, 0}, false);
    frmCompressionLoadHaderLayout->addWidget(frmCompressionLoadHaderContent);

    lblCompression = new QLabel(frmCompressionLoadHaderContent);
    lblCompression->setObjectName(QStringLiteral("lblCompression"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblCompression->setSizePolicy(policy);
    }
    lblCompression->setMinimumSize(QSize(100, 26));
    lblCompression->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmCompressionLoadHaderContentLayout->addWidget(lblCompression);

    lblCompressionLoadOk = new QLabel(frmCompressionLoadHaderContent);
    lblCompressionLoadOk->setObjectName(QStringLiteral("lblCompressionLoadOk"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblCompressionLoadOk->setSizePolicy(policy);
    }
    lblCompressionLoadOk->setMinimumSize(QSize(0, 26));
    lblCompressionLoadOk->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmCompressionLoadHaderContentLayout->addWidget(lblCompressionLoadOk);

    lblCompressionBgvLimits = new QLabel(frmCompressionLoadHaderContent);
    lblCompressionBgvLimits->setObjectName(QStringLiteral("lblCompressionBgvLimits"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblCompressionBgvLimits->setSizePolicy(policy);
    }
    lblCompressionBgvLimits->setMinimumSize(QSize(0, 26));
    lblCompressionBgvLimits->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmCompressionLoadHaderContentLayout->addWidget(lblCompressionBgvLimits);

    lblCompressionLoadLimit = new QLabel(frmCompressionLoadHaderContent);
    lblCompressionLoadLimit->setObjectName(QStringLiteral("lblCompressionLoadLimit"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblCompressionLoadLimit->setSizePolicy(policy);
    }
    lblCompressionLoadLimit->setMinimumSize(QSize(0, 26));
    lblCompressionLoadLimit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCompressionLoadLimit->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmCompressionLoadHaderContentLayout->addWidget(lblCompressionLoadLimit);

    frmTotalWeightAndSinglePick = new QFrame(frmMainArrayLoadInformation);
    frmTotalWeightAndSinglePick->setObjectName(QStringLiteral("frmTotalWeightAndSinglePick"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmTotalWeightAndSinglePick->setSizePolicy(policy);
    }
    frmTotalWeightAndSinglePick->setFrameShape(QFrame::NoFrame);
    frmTotalWeightAndSinglePick->setFrameShadow(QFrame::Plain);
    frmTotalWeightAndSinglePick->setProperty("customStyle", QStringLiteral("frameKelvonLoadContent"));
    // Each text row holds two pairs of caption and value. Captions sit in columns 0 and 3, values
    // in columns 2 and 4; row 0 has the weight and the hole number, row 2 the height and the hole
    // position. No widget starts in column 1. It is crossed by the line in row 1 and has a
    // stretch, so it works as a gap between the left caption and its value.
    frmTotalWeightAndSinglePickLayout = new QGridLayout(frmTotalWeightAndSinglePick);
    // The -1 leaves both distances of the grid alone, because the next two calls set them
    // separately: 6 pixels between columns and none between rows. A spacing of 6 given here would
    // also have opened gaps above and below the line.
    SetUpLayout(frmTotalWeightAndSinglePickLayout, -1, {6, 0, 6, 0}, false);
    frmTotalWeightAndSinglePickLayout->setHorizontalSpacing(6);
    frmTotalWeightAndSinglePickLayout->setVerticalSpacing(0);
    frmMainArrayLoadInformationLayout->addWidget(frmTotalWeightAndSinglePick);

    lblSourcesTab_TotalMass = new QLabel(frmTotalWeightAndSinglePick);
    lblSourcesTab_TotalMass->setObjectName(QStringLiteral("lblSourcesTab_TotalMass"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_TotalMass->setSizePolicy(policy);
    }
    lblSourcesTab_TotalMass->setMinimumSize(QSize(0, 26));
    lblSourcesTab_TotalMass->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblSourcesTab_TotalMass, 0, 0, 1, 1);

    lblTotalWeight = new QLabel(frmTotalWeightAndSinglePick);
    lblTotalWeight->setObjectName(QStringLiteral("lblTotalWeight"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblTotalWeight->setSizePolicy(policy);
    }
    lblTotalWeight->setMinimumSize(QSize(0, 26));
    lblTotalWeight->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblTotalWeight, 0, 2, 1, 1);

    lblSinglePickpointHoleNumber = new QLabel(frmTotalWeightAndSinglePick);
    lblSinglePickpointHoleNumber->setObjectName(QStringLiteral("lblSinglePickpointHoleNumber"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Minimum);
        lblSinglePickpointHoleNumber->setSizePolicy(policy);
    }
    lblSinglePickpointHoleNumber->setMinimumSize(QSize(0, 26));
    // Captions use the row caption style and values the plain dark one, a split that runs through
    // most rows of the form. A value label can therefore be restyled as a group without touching
    // its caption.
    lblSinglePickpointHoleNumber->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblSinglePickpointHoleNumber, 0, 3, 1, 1);

    lblSinglePickpointHole = new QLabel(frmTotalWeightAndSinglePick);
    lblSinglePickpointHole->setObjectName(QStringLiteral("lblSinglePickpointHole"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSinglePickpointHole->setSizePolicy(policy);
    }
    lblSinglePickpointHole->setMinimumSize(QSize(0, 26));
    lblSinglePickpointHole->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblSinglePickpointHole, 0, 4, 1, 1);

    hLine7 = new QFrame(frmTotalWeightAndSinglePick);
    hLine7->setObjectName(QStringLiteral("hLine7"));
    hLine7->setFrameShape(QFrame::HLine);
    hLine7->setFrameShadow(QFrame::Plain);
    // Placed in row 1, starting at column 0 and reaching over five columns, so the line runs under
    // both pairs. A sixth column added to the grid would need a larger span here, or the line
    // would stop short of it.
    frmTotalWeightAndSinglePickLayout->addWidget(hLine7, 1, 0, 1, 5);

    lblSourcesTab_HeightLowestEdge = new QLabel(frmTotalWeightAndSinglePick);
    lblSourcesTab_HeightLowestEdge->setObjectName(QStringLiteral("lblSourcesTab_HeightLowestEdge"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_HeightLowestEdge->setSizePolicy(policy);
    }
    lblSourcesTab_HeightLowestEdge->setMinimumSize(QSize(0, 26));
    lblSourcesTab_HeightLowestEdge->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblSourcesTab_HeightLowestEdge, 2, 0, 1, 1);

    lblHeightLowestEdge = new QLabel(frmTotalWeightAndSinglePick);
    lblHeightLowestEdge->setObjectName(QStringLiteral("lblHeightLowestEdge"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblHeightLowestEdge->setSizePolicy(policy);
    }
    lblHeightLowestEdge->setMinimumSize(QSize(0, 26));
    lblHeightLowestEdge->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblHeightLowestEdge, 2, 2, 1, 1);

    lblSinglePickpointHolePosition = new QLabel(frmTotalWeightAndSinglePick);
    lblSinglePickpointHolePosition->setObjectName(QStringLiteral("lblSinglePickpointHolePosition"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSinglePickpointHolePosition->setSizePolicy(policy);
    }
    lblSinglePickpointHolePosition->setMinimumSize(QSize(0, 26));
    lblSinglePickpointHolePosition->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblSinglePickpointHolePosition, 2, 3, 1, 1);

    lblSinglePickpointPos = new QLabel(frmTotalWeightAndSinglePick);
    lblSinglePickpointPos->setObjectName(QStringLiteral("lblSinglePickpointPos"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSinglePickpointPos->setSizePolicy(policy);
    }
    lblSinglePickpointPos->setMinimumSize(QSize(0, 26));
    lblSinglePickpointPos->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmTotalWeightAndSinglePickLayout->addWidget(lblSinglePickpointPos, 2, 4, 1, 1);

    // Middle part of the left column and the one that grows with the window. It stacks a header, a
    // stack with two views and a legend without gaps. The legend lies outside the stack, so it
    // stays in place whichever of the two views is showing.
    frmMainArrayArrayDiagram = new QFrame(frmMechanics);
    frmMainArrayArrayDiagram->setObjectName(QStringLiteral("frmMainArrayArrayDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmMainArrayArrayDiagram->setSizePolicy(policy);
    }
    frmMainArrayArrayDiagram->setFrameShape(QFrame::NoFrame);
    frmMainArrayArrayDiagram->setFrameShadow(QFrame::Plain);
    frmMainArrayArrayDiagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmMainArrayArrayDiagramLayout = new QVBoxLayout(frmMainArrayArrayDiagram);
    SetUpLayout(frmMainArrayArrayDiagramLayout, 0, {0, 0, 0, 0}, false);
    frmMechanicsLayout->addWidget(frmMainArrayArrayDiagram);

    frmMainArrayArrayDiagramHeader = new QFrame(frmMainArrayArrayDiagram);
    frmMainArrayArrayDiagramHeader->setObjectName(QStringLiteral("frmMainArrayArrayDiagramHeader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmMainArrayArrayDiagramHeader->setSizePolicy(policy);
    }
    frmMainArrayArrayDiagramHeader->setFrameShape(QFrame::NoFrame);
    frmMainArrayArrayDiagramHeader->setFrameShadow(QFrame::Plain);
    frmMainArrayArrayDiagramHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmMainArrayArrayDiagramHeaderLayout = new QHBoxLayout(frmMainArrayArrayDiagramHeader);
    // Just the left side has a margin, 6 pixels in front of the caption. Without margins at the
    // top and bottom the switch buttons use the full height of the header.
    SetUpLayout(frmMainArrayArrayDiagramHeaderLayout, 0, {6, 0, 0, 0}, false);
    frmMainArrayArrayDiagramLayout->addWidget(frmMainArrayArrayDiagramHeader);

    lblSourcesTab_ArrayView = new QLabel(frmMainArrayArrayDiagramHeader);
    lblSourcesTab_ArrayView->setObjectName(QStringLiteral("lblSourcesTab_ArrayView"));
    lblSourcesTab_ArrayView->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmMainArrayArrayDiagramHeaderLayout->addWidget(lblSourcesTab_ArrayView);

    // Holds the two switch buttons with their separators. Being a frame of its own, it can be
    // hidden in one go, and the header then shows the caption label lblSourcesTab_ArrayView by
    // itself.
    frmCompressionModeSetup = new QFrame(frmMainArrayArrayDiagramHeader);
    frmCompressionModeSetup->setObjectName(QStringLiteral("frmCompressionModeSetup"));
    frmCompressionModeSetup->setFrameShape(QFrame::NoFrame);
    frmCompressionModeSetup->setFrameShadow(QFrame::Plain);
    frmCompressionModeSetupLayout = new QHBoxLayout(frmCompressionModeSetup);
    SetUpLayout(frmCompressionModeSetupLayout, 0, {1, 0, 0, 0}, false);
    frmMainArrayArrayDiagramHeaderLayout->addWidget(frmCompressionModeSetup);

    pbDisplayArrayView = new QPushButton(frmCompressionModeSetup);
    pbDisplayArrayView->setObjectName(QStringLiteral("pbDisplayArrayView"));
    pbDisplayArrayView->setCheckable(true);
    // Starts pressed to agree with page 0 of stackedViewsContainer, which is selected at the end
    // of this function. The form sets neither a button group nor autoExclusive, so a click changes
    // the clicked button only. The slots behind it have to keep this button,
    // pbCompressionModeSetup and the page of the stack in step.
    pbDisplayArrayView->setChecked(true);
    pbDisplayArrayView->setProperty("customStyle", QStringLiteral("buttonKelvonSectionSwitch"));
    frmCompressionModeSetupLayout->addWidget(pbDisplayArrayView);

    // A vertical line between the two buttons; frame_12 closes the pair on the right. With no
    // spacing in this layout the lines touch the buttons, which makes them read as one strip.
    frame_11 = new QFrame(frmCompressionModeSetup);
    frame_11->setObjectName(QStringLiteral("frame_11"));
    frame_11->setFrameShape(QFrame::VLine);
    frame_11->setFrameShadow(QFrame::Plain);
    frmCompressionModeSetupLayout->addWidget(frame_11);

    pbCompressionModeSetup = new QPushButton(frmCompressionModeSetup);
    pbCompressionModeSetup->setObjectName(QStringLiteral("pbCompressionModeSetup"));
    pbCompressionModeSetup->setCheckable(true);
    pbCompressionModeSetup->setProperty("customStyle", QStringLiteral("buttonKelvonSectionSwitch"));
    frmCompressionModeSetupLayout->addWidget(pbCompressionModeSetup);

    frame_12 = new QFrame(frmCompressionModeSetup);
    frame_12->setObjectName(QStringLiteral("frame_12"));
    frame_12->setFrameShape(QFrame::VLine);
    frame_12->setFrameShadow(QFrame::Plain);
    frmCompressionModeSetupLayout->addWidget(frame_12);

    // The spacer takes the rest of the width and pushes caption and buttons to the left. The 40 by
    // 20 pixels are a preferred size, not a limit. It has no member because the layout owns it and
    // deletes it.
    frmMainArrayArrayDiagramHeaderLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Two pages, numbered by addWidget: 0 is ArrayView and 1 is CompressionModeSetup. They match
    // the buttons in the header above in the same order.
    stackedViewsContainer = new QStackedWidget(frmMainArrayArrayDiagram);
    stackedViewsContainer->setObjectName(QStringLiteral("stackedViewsContainer"));
    frmMainArrayArrayDiagramLayout->addWidget(stackedViewsContainer);

    ArrayView = new QWidget(stackedViewsContainer);
    ArrayView->setObjectName(QStringLiteral("ArrayView"));
    ArrayViewLayout = new QVBoxLayout(ArrayView);
    SetUpLayout(ArrayViewLayout, 0, {0, 0, 0, 0}, false);
    stackedViewsContainer->addWidget(ArrayView);

    // The frame and its layout stay empty in this function. A diagram added to
    // frmSourcesTab_ArrayViewWidgetLayout fills the frame inside margins of 10 pixels at the left,
    // top and right. The minimum of 150 by 300 keeps the place open even while nothing has been
    // added. The other frames for diagrams follow the same plan: a named frame with an empty
    // layout that waits for its contents.
    frmSourcesTab_ArrayViewWidget = new QFrame(ArrayView);
    frmSourcesTab_ArrayViewWidget->setObjectName(QStringLiteral("frmSourcesTab_ArrayViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSourcesTab_ArrayViewWidget->setSizePolicy(policy);
    }
    frmSourcesTab_ArrayViewWidget->setMinimumSize(QSize(150, 300));
    frmSourcesTab_ArrayViewWidget->setFrameShape(QFrame::NoFrame);
    frmSourcesTab_ArrayViewWidget->setFrameShadow(QFrame::Plain);
    // The frame already has its parent, so font() returns what it inherits, and just the weight
    // changes. The frame draws no text itself; the bold font matters for child widgets added
    // later, which take it over unless they set a weight of their own.
    frmSourcesTab_ArrayViewWidget->setFont(WeightedFont(frmSourcesTab_ArrayViewWidget->font(), true));
    frmSourcesTab_ArrayViewWidgetLayout = new QVBoxLayout(frmSourcesTab_ArrayViewWidget);
    SetUpLayout(frmSourcesTab_ArrayViewWidgetLayout, 0, {10, 10, 10, 0}, false);
    ArrayViewLayout->addWidget(frmSourcesTab_ArrayViewWidget);

    CompressionModeSetup = new QWidget(stackedViewsContainer);
    CompressionModeSetup->setObjectName(QStringLiteral("CompressionModeSetup"));
    CompressionModeSetupLayout = new QVBoxLayout(CompressionModeSetup);
    // The page adds no border of its own, and neither does the other page, so the margins around a
    // view come from the frame inside. That keeps the distance in one place for each view.
    SetUpLayout(CompressionModeSetupLayout, 0, {0, 0, 0, 0}, false);
    stackedViewsContainer->addWidget(CompressionModeSetup);

    // Has the same margins as the frame on the array page, so the contents don't jump when the
    // page changes. It sets no minimum size, but a stacked layout uses the largest minimum among
    // its pages, so the 150 by 300 of the array page also holds while this page is showing.
    frmSourcesTab_CompressionModeSetupWidget = new QFrame(CompressionModeSetup);
    frmSourcesTab_CompressionModeSetupWidget->setObjectName(QStringLiteral("frmSourcesTab_CompressionModeSetupWidget"));
    frmSourcesTab_CompressionModeSetupWidget->setFrameShape(QFrame::NoFrame);
    frmSourcesTab_CompressionModeSetupWidget->setFrameShadow(QFrame::Plain);
    frmSourcesTab_CompressionModeSetupWidgetLayout = new QVBoxLayout(frmSourcesTab_CompressionModeSetupWidget);
    SetUpLayout(frmSourcesTab_CompressionModeSetupWidgetLayout, 0, {10, 10, 10, 0}, false);
    CompressionModeSetupLayout->addWidget(frmSourcesTab_CompressionModeSetupWidget);

    frmProfileDiagramLegend = new QFrame(frmMainArrayArrayDiagram);
    frmProfileDiagramLegend->setObjectName(QStringLiteral("frmProfileDiagramLegend"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmProfileDiagramLegend->setSizePolicy(policy);
    }
    frmProfileDiagramLegend->setFrameShape(QFrame::NoFrame);
    frmProfileDiagramLegend->setFrameShadow(QFrame::Plain);
    frmProfileDiagramLegendLayout = new QHBoxLayout(frmProfileDiagramLegend);
    // Left and right are given as -1 and come from the style, while 3 pixels above and below keep
    // the legend low. With a style margin of 9 the result is 9, 3, 9, 3. The spacing of 9
    // separates the legend groups from each other.
    SetUpLayout(frmProfileDiagramLegendLayout, 9, {-1, 3, -1, 3}, false);
    frmMainArrayArrayDiagramLayout->addWidget(frmProfileDiagramLegend);

    // This spacer and the one after the last group both expand, so they take the spare width and
    // hold the three groups together between them. Their order in the code matters, as items take
    // their place in the row when they are added.
    frmProfileDiagramLegendLayout->addItem(new QSpacerItem(60, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frmProfileDiagramCenterOfGravityLegend = new QFrame(frmProfileDiagramLegend);
    frmProfileDiagramCenterOfGravityLegend->setObjectName(QStringLiteral("frmProfileDiagramCenterOfGravityLegend"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        frmProfileDiagramCenterOfGravityLegend->setSizePolicy(policy);
    }
    frmProfileDiagramCenterOfGravityLegend->setFrameShape(QFrame::NoFrame);
    frmProfileDiagramCenterOfGravityLegend->setFrameShadow(QFrame::Plain);
    frmProfileDiagramCenterOfGravityLegendLayout = new QHBoxLayout(frmProfileDiagramCenterOfGravityLegend);
    // The 3 pixels between the mark and its caption are well below the 9 pixels between groups, so
    // it is clear which caption belongs to which mark. The two other groups use the same distance.
    SetUpLayout(frmProfileDiagramCenterOfGravityLegendLayout, 3, {0, 0, 0, 0}, false);
    frmProfileDiagramLegendLayout->addWidget(frmProfileDiagramCenterOfGravityLegend);

    frmSourcesTab_ArrayViewLegendCenterOfGravityColor = new QFrame(frmProfileDiagramCenterOfGravityLegend);
    frmSourcesTab_ArrayViewLegendCenterOfGravityColor->setObjectName(
        QStringLiteral("frmSourcesTab_ArrayViewLegendCenterOfGravityColor"));
    frmSourcesTab_ArrayViewLegendCenterOfGravityColor->setFrameShape(QFrame::VLine);
    frmSourcesTab_ArrayViewLegendCenterOfGravityColor->setFrameShadow(QFrame::Plain);
    // A frame with a line shape works as the sample of a line in the diagram. The line is drawn 2
    // pixels thick in the frame's own foreground colour, which isn't set here, so it has to be
    // matched to the diagram by a style rule or by code that knows the diagram's colours.
    frmSourcesTab_ArrayViewLegendCenterOfGravityColor->setLineWidth(2);
    frmProfileDiagramCenterOfGravityLegendLayout->addWidget(frmSourcesTab_ArrayViewLegendCenterOfGravityColor);

    lblSourcesTab_ArrayViewLegendCenterOfGravityCaption = new QLabel(frmProfileDiagramCenterOfGravityLegend);
    lblSourcesTab_ArrayViewLegendCenterOfGravityCaption->setObjectName(
        QStringLiteral("lblSourcesTab_ArrayViewLegendCenterOfGravityCaption"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        lblSourcesTab_ArrayViewLegendCenterOfGravityCaption->setSizePolicy(policy);
    }
    lblSourcesTab_ArrayViewLegendCenterOfGravityCaption->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmProfileDiagramCenterOfGravityLegendLayout->addWidget(lblSourcesTab_ArrayViewLegendCenterOfGravityCaption);

    // Second legend group, built like the one for the centre of gravity. The group frames let a
    // mark and its caption be hidden together, and the row closes up around the rest.
    frmProfileDiagramPickpointsLegend = new QFrame(frmProfileDiagramLegend);
    frmProfileDiagramPickpointsLegend->setObjectName(QStringLiteral("frmProfileDiagramPickpointsLegend"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        frmProfileDiagramPickpointsLegend->setSizePolicy(policy);
    }
    frmProfileDiagramPickpointsLegend->setFrameShape(QFrame::NoFrame);
    frmProfileDiagramPickpointsLegend->setFrameShadow(QFrame::Plain);
    frmProfileDiagramPickpointsLegendLayout = new QHBoxLayout(frmProfileDiagramPickpointsLegend);
    SetUpLayout(frmProfileDiagramPickpointsLegendLayout, 3, {0, 0, 0, 0}, false);
    frmProfileDiagramLegendLayout->addWidget(frmProfileDiagramPickpointsLegend);

    frmSourcesTab_ArrayViewLegendPickpointColor = new QFrame(frmProfileDiagramPickpointsLegend);
    frmSourcesTab_ArrayViewLegendPickpointColor->setObjectName(
        QStringLiteral("frmSourcesTab_ArrayViewLegendPickpointColor"));
    frmSourcesTab_ArrayViewLegendPickpointColor->setFrameShape(QFrame::VLine);
    frmSourcesTab_ArrayViewLegendPickpointColor->setFrameShadow(QFrame::Plain);
    frmSourcesTab_ArrayViewLegendPickpointColor->setLineWidth(2);
    frmProfileDiagramPickpointsLegendLayout->addWidget(frmSourcesTab_ArrayViewLegendPickpointColor);

    lblSourcesTab_ArrayViewLegendPickpointsCaption = new QLabel(frmProfileDiagramPickpointsLegend);
    lblSourcesTab_ArrayViewLegendPickpointsCaption->setObjectName(
        QStringLiteral("lblSourcesTab_ArrayViewLegendPickpointsCaption"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        lblSourcesTab_ArrayViewLegendPickpointsCaption->setSizePolicy(policy);
    }
    lblSourcesTab_ArrayViewLegendPickpointsCaption->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmProfileDiagramPickpointsLegendLayout->addWidget(lblSourcesTab_ArrayViewLegendPickpointsCaption);

    // The third group differs from the first two: its mark is a label and not a drawn line, so it
    // can carry a character or a picture. Both labels use the row caption style and thus look like
    // the other captions.
    frmSourcesTab_ArrayViewLegendGrabLink = new QFrame(frmProfileDiagramLegend);
    frmSourcesTab_ArrayViewLegendGrabLink->setObjectName(QStringLiteral("frmSourcesTab_ArrayViewLegendGrabLink"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        frmSourcesTab_ArrayViewLegendGrabLink->setSizePolicy(policy);
    }
    frmSourcesTab_ArrayViewLegendGrabLink->setFrameShape(QFrame::NoFrame);
    frmSourcesTab_ArrayViewLegendGrabLink->setFrameShadow(QFrame::Plain);
    frmSourcesTab_ArrayViewLegendGrabLinkLayout = new QHBoxLayout(frmSourcesTab_ArrayViewLegendGrabLink);
    SetUpLayout(frmSourcesTab_ArrayViewLegendGrabLinkLayout, 3, {0, 0, 0, 0}, false);
    frmProfileDiagramLegendLayout->addWidget(frmSourcesTab_ArrayViewLegendGrabLink);

    lblGrabLinkLegend = new QLabel(frmSourcesTab_ArrayViewLegendGrabLink);
    lblGrabLinkLegend->setObjectName(QStringLiteral("lblGrabLinkLegend"));
    lblGrabLinkLegend->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSourcesTab_ArrayViewLegendGrabLinkLayout->addWidget(lblGrabLinkLegend);

    lblGrabLinkLegendDescription = new QLabel(frmSourcesTab_ArrayViewLegendGrabLink);
    lblGrabLinkLegendDescription->setObjectName(QStringLiteral("lblGrabLinkLegendDescription"));
    lblGrabLinkLegendDescription->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSourcesTab_ArrayViewLegendGrabLinkLayout->addWidget(lblGrabLinkLegendDescription);

    frmProfileDiagramLegendLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Last part of the left column. Its vertical policy is Minimum, so it keeps to the height of
    // its rows and leaves growth to the array diagram above it.
    frmMainArraySettingsMechanics = new QFrame(frmMechanics);
    frmMainArraySettingsMechanics->setObjectName(QStringLiteral("frmMainArraySettingsMechanics"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmMainArraySettingsMechanics->setSizePolicy(policy);
    }
    frmMainArraySettingsMechanics->setFrameShape(QFrame::NoFrame);
    frmMainArraySettingsMechanics->setFrameShadow(QFrame::Plain);
    frmMainArraySettingsMechanicsLayout = new QVBoxLayout(frmMainArraySettingsMechanics);
    SetUpLayout(frmMainArraySettingsMechanicsLayout, 0, {0, 0, 0, 0}, false);
    frmMechanicsLayout->addWidget(frmMainArraySettingsMechanics);

    frmMainArraySettingsMechanicsContent = new QFrame(frmMainArraySettingsMechanics);
    frmMainArraySettingsMechanicsContent->setObjectName(QStringLiteral("frmMainArraySettingsMechanicsContent"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmMainArraySettingsMechanicsContent->setSizePolicy(policy);
    }
    frmMainArraySettingsMechanicsContent->setFrameShape(QFrame::NoFrame);
    frmMainArraySettingsMechanicsContent->setFrameShadow(QFrame::Plain);
    // Four columns: a spacer, the rear pickpoint, the front pickpoint and another spacer. The rows
    // are captions, line, loads, line, holes with their buttons, and a last line. The three lines
    // span all four columns. The frames in one row share its height, so rear and front stay level
    // with each other.
    frmMainArraySettingsMechanicsContentLayout = new QGridLayout(frmMainArraySettingsMechanicsContent);
    SetUpLayout(frmMainArraySettingsMechanicsContentLayout, -1, {0, 0, 0, 0}, false);
    // Rows touch, so the lines sit directly between them. The horizontal distance is left to the
    // style, because SetUpLayout was given -1 and nothing sets it afterwards.
    frmMainArraySettingsMechanicsContentLayout->setVerticalSpacing(0);
    frmMainArraySettingsMechanicsLayout->addWidget(frmMainArraySettingsMechanicsContent);

    lblSourcesTab_RearpickCaption = new QLabel(frmMainArraySettingsMechanicsContent);
    lblSourcesTab_RearpickCaption->setObjectName(QStringLiteral("lblSourcesTab_RearpickCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_RearpickCaption->setSizePolicy(policy);
    }
    lblSourcesTab_RearpickCaption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblSourcesTab_RearpickCaption->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmMainArraySettingsMechanicsContentLayout->addWidget(lblSourcesTab_RearpickCaption, 0, 1, 1, 1);

    lblSourcesTab_FrontpickCaption = new QLabel(frmMainArraySettingsMechanicsContent);
    lblSourcesTab_FrontpickCaption->setObjectName(QStringLiteral("lblSourcesTab_FrontpickCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_FrontpickCaption->setSizePolicy(policy);
    }
    lblSourcesTab_FrontpickCaption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblSourcesTab_FrontpickCaption->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmMainArraySettingsMechanicsContentLayout->addWidget(lblSourcesTab_FrontpickCaption, 0, 2, 1, 1);

    // A spacer of 1 by 1 pixel that asks for more width. It shares the spare width with columns 1
    // and 2, whose frames expand too, and so keeps the front column from reaching the right edge.
    // The spacer in row 2, column 0 makes no such claim and merely keeps column 0 in being.
    frmMainArraySettingsMechanicsContentLayout->addItem(
        new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum), 0, 3);
    hLine2 = new QFrame(frmMainArraySettingsMechanicsContent);
    hLine2->setObjectName(QStringLiteral("hLine2"));
    hLine2->setFrameShape(QFrame::HLine);
    hLine2->setFrameShadow(QFrame::Plain);
    hLine2->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmMainArraySettingsMechanicsContentLayout->addWidget(hLine2, 1, 0, 1, 4);

    frmMainArraySettingsMechanicsContentLayout->addItem(
        new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 2, 0);
    // Caption and value of the load at the rear pickpoint; frmPickpointFrontLoad in column 2 is
    // its counterpart. The values start as "0 kg" from retranslateUi.
    frmPickpointRearLoad = new QFrame(frmMainArraySettingsMechanicsContent);
    frmPickpointRearLoad->setObjectName(QStringLiteral("frmPickpointRearLoad"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPickpointRearLoad->setSizePolicy(policy);
    }
    // Keeps the row at 23 pixels or more even if the labels need less. The front frame has the
    // same minimum. Without it the row with the loads would look thinner than the row with the
    // buttons below.
    frmPickpointRearLoad->setMinimumSize(QSize(0, 23));
    frmPickpointRearLoad->setFrameShape(QFrame::NoFrame);
    frmPickpointRearLoad->setFrameShadow(QFrame::Plain);
    frmPickpointRearLoadLayout = new QHBoxLayout(frmPickpointRearLoad);
    SetUpLayout(frmPickpointRearLoadLayout, 6, {0, 0, 0, 0}, false);
    frmMainArraySettingsMechanicsContentLayout->addWidget(frmPickpointRearLoad, 2, 1, 1, 1);

    lblPickpointRearLoad = new QLabel(frmPickpointRearLoad);
    lblPickpointRearLoad->setObjectName(QStringLiteral("lblPickpointRearLoad"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblPickpointRearLoad->setSizePolicy(policy);
    }
    lblPickpointRearLoad->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPickpointRearLoadLayout->addWidget(lblPickpointRearLoad);

    lblRearLoad = new QLabel(frmPickpointRearLoad);
    lblRearLoad->setObjectName(QStringLiteral("lblRearLoad"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblRearLoad->setSizePolicy(policy);
    }
    lblRearLoad->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmPickpointRearLoadLayout->addWidget(lblRearLoad);

    frmPickpointFrontLoad = new QFrame(frmMainArraySettingsMechanicsContent);
    frmPickpointFrontLoad->setObjectName(QStringLiteral("frmPickpointFrontLoad"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmPickpointFrontLoad->setSizePolicy(policy);
    }
    frmPickpointFrontLoad->setMinimumSize(QSize(0, 23));
    frmPickpointFrontLoad->setFrameShape(QFrame::NoFrame);
    frmPickpointFrontLoad->setFrameShadow(QFrame::Plain);
    frmPickpointFrontLoadLayout = new QHBoxLayout(frmPickpointFrontLoad);
    SetUpLayout(frmPickpointFrontLoadLayout, 3, {0, 0, 0, 0}, false);
    frmMainArraySettingsMechanicsContentLayout->addWidget(frmPickpointFrontLoad, 2, 2, 1, 1);

    lblPickpointFrontLoad = new QLabel(frmPickpointFrontLoad);
    lblPickpointFrontLoad->setObjectName(QStringLiteral("lblPickpointFrontLoad"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblPickpointFrontLoad->setSizePolicy(policy);
    }
    lblPickpointFrontLoad->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPickpointFrontLoadLayout->addWidget(lblPickpointFrontLoad);

    lblFrontLoad = new QLabel(frmPickpointFrontLoad);
    lblFrontLoad->setObjectName(QStringLiteral("lblFrontLoad"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblFrontLoad->setSizePolicy(policy);
    }
    lblFrontLoad->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmPickpointFrontLoadLayout->addWidget(lblFrontLoad);

    hLine3 = new QFrame(frmMainArraySettingsMechanicsContent);
    hLine3->setObjectName(QStringLiteral("hLine3"));
    hLine3->setFrameShape(QFrame::HLine);
    hLine3->setFrameShadow(QFrame::Plain);
    hLine3->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmMainArraySettingsMechanicsContentLayout->addWidget(hLine3, 3, 0, 1, 4);

    frmPickpointRearHole = new QFrame(frmMainArraySettingsMechanicsContent);
    frmPickpointRearHole->setObjectName(QStringLiteral("frmPickpointRearHole"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPickpointRearHole->setSizePolicy(policy);
    }
    frmPickpointRearHole->setFrameShape(QFrame::NoFrame);
    frmPickpointRearHole->setFrameShadow(QFrame::Plain);
    frmPickpointRearHoleLayout = new QHBoxLayout(frmPickpointRearHole);
    SetUpLayout(frmPickpointRearHoleLayout, 3, {0, 0, 0, 0}, false);
    frmMainArraySettingsMechanicsContentLayout->addWidget(frmPickpointRearHole, 4, 1, 1, 1);

    lblPickpointRearHole = new QLabel(frmPickpointRearHole);
    lblPickpointRearHole->setObjectName(QStringLiteral("lblPickpointRearHole"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblPickpointRearHole->setSizePolicy(policy);
    }
    lblPickpointRearHole->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPickpointRearHoleLayout->addWidget(lblPickpointRearHole);

    // Qt's spin box is not used here. A line edit and two buttons set side by side without spacing
    // form the control. Nothing in the form links them, so the code that handles the clicks has to
    // work out the new hole and write it into the field.
    frmPickpointRearSpinbox = new QFrame(frmPickpointRearHole);
    frmPickpointRearSpinbox->setObjectName(QStringLiteral("frmPickpointRearSpinbox"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPickpointRearSpinbox->setSizePolicy(policy);
    }
    frmPickpointRearSpinbox->setFrameShape(QFrame::NoFrame);
    frmPickpointRearSpinbox->setFrameShadow(QFrame::Plain);
    frmPickpointRearSpinboxLayout = new QHBoxLayout(frmPickpointRearSpinbox);
    SetUpLayout(frmPickpointRearSpinboxLayout, 0, {0, 0, 0, 0}, false);
    frmPickpointRearHoleLayout->addWidget(frmPickpointRearSpinbox);

    edRearPickpointHole = new QLineEdit(frmPickpointRearSpinbox);
    edRearPickpointHole->setObjectName(QStringLiteral("edRearPickpointHole"));
    {
        // Ignored sets the size hint aside, which for a line edit would be rather wide. The field
        // takes what the two buttons leave over, and the minimum of 45 pixels set below keeps a
        // short number readable.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        edRearPickpointHole->setSizePolicy(policy);
    }
    edRearPickpointHole->setMinimumSize(QSize(45, 0));
    edRearPickpointHole->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Blocks typing but not setText, so the number can change only by way of the program. The
    // field can still take the focus and be copied from, and it has its place in the tab chain.
    edRearPickpointHole->setReadOnly(true);
    edRearPickpointHole->setProperty("customStyle", QStringLiteral("lineEditKelvonSpinbox"));
    frmPickpointRearSpinboxLayout->addWidget(edRearPickpointHole);

    pbRearPickpointInc = new QPushButton(frmPickpointRearSpinbox);
    pbRearPickpointInc->setObjectName(QStringLiteral("pbRearPickpointInc"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pbRearPickpointInc->setSizePolicy(policy);
    }
    pbRearPickpointInc->setMinimumSize(QSize(0, 22));
    // Minimum and maximum height are both 22, which fixes the height. A minimum width of 0 counts
    // as not set, so the width comes from the size hint, and the Fixed policy holds it there.
    pbRearPickpointInc->setMaximumSize(QSize(16777215, 22));
    // With auto repeat, a button that is held down goes on sending clicks. The slot behind it must
    // cope with a quick run of calls and has to stop at the ends of the range by itself.
    pbRearPickpointInc->setAutoRepeat(true);
    pbRearPickpointInc->setFlat(true);
    // Left and right in the style names stand for the place in the row. The increment button comes
    // first here and the decrement button second, while the level controls further down have them
    // the other way round. Moving a button therefore also means exchanging the style names.
    pbRearPickpointInc->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxLeft"));
    frmPickpointRearSpinboxLayout->addWidget(pbRearPickpointInc);

    pbRearPickpointDec = new QPushButton(frmPickpointRearSpinbox);
    pbRearPickpointDec->setObjectName(QStringLiteral("pbRearPickpointDec"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pbRearPickpointDec->setSizePolicy(policy);
    }
    pbRearPickpointDec->setMinimumSize(QSize(0, 22));
    pbRearPickpointDec->setMaximumSize(QSize(16777215, 22));
    pbRearPickpointDec->setAutoRepeat(true);
    pbRearPickpointDec->setFlat(true);
    pbRearPickpointDec->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxRight"));
    frmPickpointRearSpinboxLayout->addWidget(pbRearPickpointDec);

    // Front counterpart of the rear controls, in column 2 of the same row. It has the same parts
    // in the same order, so a change to one side is normally wanted on the other as well.
    frmPickpointFrontHole = new QFrame(frmMainArraySettingsMechanicsContent);
    frmPickpointFrontHole->setObjectName(QStringLiteral("frmPickpointFrontHole"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPickpointFrontHole->setSizePolicy(policy);
    }
    frmPickpointFrontHole->setFrameShape(QFrame::NoFrame);
    frmPickpointFrontHole->setFrameShadow(QFrame::Plain);
    frmPickpointFrontHoleLayout = new QHBoxLayout(frmPickpointFrontHole);
    SetUpLayout(frmPickpointFrontHoleLayout, 3, {0, 0, 0, 0}, false);
    frmMainArraySettingsMechanicsContentLayout->addWidget(frmPickpointFrontHole, 4, 2, 1, 1);

    lblPickpointFrontHole = new QLabel(frmPickpointFrontHole);
    lblPickpointFrontHole->setObjectName(QStringLiteral("lblPickpointFrontHole"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblPickpointFrontHole->setSizePolicy(policy);
    }
    lblPickpointFrontHole->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPickpointFrontHoleLayout->addWidget(lblPickpointFrontHole);

    frmPickpointFrontSpinbox = new QFrame(frmPickpointFrontHole);
    frmPickpointFrontSpinbox->setObjectName(QStringLiteral("frmPickpointFrontSpinbox"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPickpointFrontSpinbox->setSizePolicy(policy);
    }
    frmPickpointFrontSpinbox->setFrameShape(QFrame::NoFrame);
    frmPickpointFrontSpinbox->setFrameShadow(QFrame::Plain);
    frmPickpointFrontSpinboxLayout = new QHBoxLayout(frmPickpointFrontSpinbox);
    SetUpLayout(frmPickpointFrontSpinboxLayout, 0, {0, 0, 0, 0}, false);
    frmPickpointFrontHoleLayout->addWidget(frmPickpointFrontSpinbox);

    edFrontPickpointHole = new QLineEdit(frmPickpointFrontSpinbox);
    edFrontPickpointHole->setObjectName(QStringLiteral("edFrontPickpointHole"));
    {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        edFrontPickpointHole->setSizePolicy(policy);
    }
    edFrontPickpointHole->setMinimumSize(QSize(45, 0));
    edFrontPickpointHole->setMaximumSize(QSize(16777215, 35));
    edFrontPickpointHole->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read only like the rear field: the hole number is changed by the two buttons next to it, and
    // the program writes the result.
    edFrontPickpointHole->setReadOnly(true);
    edFrontPickpointHole->setProperty("customStyle", QStringLiteral("lineEditKelvonSpinbox"));
    frmPickpointFrontSpinboxLayout->addWidget(edFrontPickpointHole);

    pbFrontPickpointInc = new QPushButton(frmPickpointFrontSpinbox);
    pbFrontPickpointInc->setObjectName(QStringLiteral("pbFrontPickpointInc"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pbFrontPickpointInc->setSizePolicy(policy);
    }
    pbFrontPickpointInc->setMinimumSize(QSize(0, 22));
    pbFrontPickpointInc->setMaximumSize(QSize(16777215, 22));
    pbFrontPickpointInc->setAutoRepeat(true);
    pbFrontPickpointInc->setFlat(true);
    pbFrontPickpointInc->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxLeft"));
    frmPickpointFrontSpinboxLayout->addWidget(pbFrontPickpointInc);

    pbFrontPickpointDec = new QPushButton(frmPickpointFrontSpinbox);
    pbFrontPickpointDec->setObjectName(QStringLiteral("pbFrontPickpointDec"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pbFrontPickpointDec->setSizePolicy(policy);
    }
    pbFrontPickpointDec->setMinimumSize(QSize(0, 22));
    pbFrontPickpointDec->setMaximumSize(QSize(16777215, 22));
    pbFrontPickpointDec->setAutoRepeat(true);
    pbFrontPickpointDec->setFlat(true);
    pbFrontPickpointDec->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxRight"));
    frmPickpointFrontSpinboxLayout->addWidget(pbFrontPickpointDec);

    hLine3_2 = new QFrame(frmMainArraySettingsMechanicsContent);
    hLine3_2->setObjectName(QStringLiteral("hLine3_2"));
    hLine3_2->setFrameShape(QFrame::HLine);
    hLine3_2->setFrameShadow(QFrame::Plain);
    hLine3_2->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmMainArraySettingsMechanicsContentLayout->addWidget(hLine3_2, 5, 0, 1, 4);

    // First section of the right column: a header with an arrow label and a caption, and below it
    // the frame for the diagram. Profile, direct sound and the two sections of the horizontal
    // array follow the same pattern, so a change to the look of one header belongs in all of them.
    frmMainArrayTopViewDiagram = new QFrame(frmAcoustics);
    frmMainArrayTopViewDiagram->setObjectName(QStringLiteral("frmMainArrayTopViewDiagram"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArrayTopViewDiagram->setSizePolicy(policy);
    }
    frmMainArrayTopViewDiagram->setFrameShape(QFrame::NoFrame);
    frmMainArrayTopViewDiagram->setFrameShadow(QFrame::Plain);
    frmMainArrayTopViewDiagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmMainArrayTopViewDiagramLayout = new QVBoxLayout(frmMainArrayTopViewDiagram);
    // The last argument ties the section's minimum to its contents. The view below asks for 300 by
    // 300 pixels, and the column can't press the section below that plus the header.
    SetUpLayout(frmMainArrayTopViewDiagramLayout, 6, {0, 0, 0, 0}, true);
    frmAcousticsLayout->addWidget(frmMainArrayTopViewDiagram);

    frmMainArrayTopViewDiagramHeader = new QFrame(frmMainArrayTopViewDiagram);
    frmMainArrayTopViewDiagramHeader->setObjectName(QStringLiteral("frmMainArrayTopViewDiagramHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArrayTopViewDiagramHeader->setSizePolicy(policy);
    }
    frmMainArrayTopViewDiagramHeader->setFrameShape(QFrame::NoFrame);
    frmMainArrayTopViewDiagramHeader->setFrameShadow(QFrame::Plain);
    frmMainArrayTopViewDiagramHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmMainArrayTopViewDiagramHeaderLayout = new QHBoxLayout(frmMainArrayTopViewDiagramHeader);
    SetUpLayout(frmMainArrayTopViewDiagramHeaderLayout, 4, {6, 6, 6, 6}, false);
    frmMainArrayTopViewDiagramLayout->addWidget(frmMainArrayTopViewDiagramHeader);

    // A plain QLabel, which has no clicked signal. Code that is to react to a click on the arrow
    // or the header needs an event filter or something like it; a slot named after this label
    // would have no click to connect to.
    lblShowMainArrayTopViewDiagramArrow = new QLabel(frmMainArrayTopViewDiagramHeader);
    lblShowMainArrayTopViewDiagramArrow->setObjectName(QStringLiteral("lblShowMainArrayTopViewDiagramArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowMainArrayTopViewDiagramArrow->setSizePolicy(policy);
    }
    lblShowMainArrayTopViewDiagramArrow->setMinimumSize(QSize(12, 0));
    // Equal limits pin the label to a width of 12 pixels, so the caption doesn't move when the
    // label's contents change. With a margin of 6 and a spacing of 4, the caption starts 6 + 12 +
    // 4 = 22 pixels from the left edge of the header. The other headers on this page use the same
    // numbers.
    lblShowMainArrayTopViewDiagramArrow->setMaximumSize(QSize(12, 16777215));
    frmMainArrayTopViewDiagramHeaderLayout->addWidget(lblShowMainArrayTopViewDiagramArrow);

    lblSourcesTab_TopView = new QLabel(frmMainArrayTopViewDiagramHeader);
    lblSourcesTab_TopView->setObjectName(QStringLiteral("lblSourcesTab_TopView"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_TopView->setSizePolicy(policy);
    }
    lblSourcesTab_TopView->setMargin(0);
    lblSourcesTab_TopView->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmMainArrayTopViewDiagramHeaderLayout->addWidget(lblSourcesTab_TopView);

    frmSourcesTab_TopViewWidget = new QFrame(frmMainArrayTopViewDiagram);
    frmSourcesTab_TopViewWidget->setObjectName(QStringLiteral("frmSourcesTab_TopViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        // The one policy in this form that carries stretch factors. A layout falls back on them
        // for an item that was given no stretch of its own. In the vertical layout around it just
        // the vertical factor counts, and it gives spare height to the view ahead of the header,
        // which has none. The horizontal factor would matter in a horizontal layout.
        policy.setHorizontalStretch(1);
        policy.setVerticalStretch(1);
        frmSourcesTab_TopViewWidget->setSizePolicy(policy);
    }
    frmSourcesTab_TopViewWidget->setMinimumSize(QSize(300, 300));
    frmSourcesTab_TopViewWidget->setFrameShape(QFrame::NoFrame);
    frmSourcesTab_TopViewWidget->setFrameShadow(QFrame::Plain);
    frmSourcesTab_TopViewWidget->setFont(WeightedFont(frmSourcesTab_TopViewWidget->font(), true));
    frmSourcesTab_TopViewWidgetLayout = new QHBoxLayout(frmSourcesTab_TopViewWidget);
    // The top margin is 0 because the 6 pixels of spacing below the header already separate the
    // two. The other three sides keep 10 pixels clear between the diagram and the border of the
    // section.
    SetUpLayout(frmSourcesTab_TopViewWidgetLayout, -1, {10, 0, 10, 10}, false);
    frmMainArrayTopViewDiagramLayout->addWidget(frmSourcesTab_TopViewWidget);

    // Stacks the profile at 0° aiming, the direct sound diagram and the signal settings. A frame
    // around the three lets them be shown or hidden in one step. The distance between them comes
    // from the style, as the spacing is passed as -1.
    frmAcousticsVerticalArrayDiagrams = new QFrame(frmAcoustics);
    frmAcousticsVerticalArrayDiagrams->setObjectName(QStringLiteral("frmAcousticsVerticalArrayDiagrams"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmAcousticsVerticalArrayDiagrams->setSizePolicy(policy);
    }
    frmAcousticsVerticalArrayDiagrams->setFrameShape(QFrame::NoFrame);
    frmAcousticsVerticalArrayDiagrams->setFrameShadow(QFrame::Plain);
    frmAcousticsVerticalArrayDiagramsLayout = new QVBoxLayout(frmAcousticsVerticalArrayDiagrams);
    SetUpLayout(frmAcousticsVerticalArrayDiagramsLayout, -1, {0, 0, 0, 0}, false);
    frmAcousticsLayout->addWidget(frmAcousticsVerticalArrayDiagrams);

    // Holds the aiming profile and the polar pattern of a horizontal array. It lies directly below
    // the frame for the vertical arrays in the same column, so hiding one of the two lets the
    // other move into its place.
    frmAcousticsHorizontalArrayDiagrams = new QFrame(frmAcoustics);
    frmAcousticsHorizontalArrayDiagrams->setObjectName(QStringLiteral("frmAcousticsHorizontalArrayDiagrams"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmAcousticsHorizontalArrayDiagrams->setSizePolicy(policy);
    }
    frmAcousticsHorizontalArrayDiagrams->setFrameShape(QFrame::NoFrame);
    frmAcousticsHorizontalArrayDiagrams->setFrameShadow(QFrame::Plain);
    frmAcousticsHorizontalArrayDiagramsLayout = new QVBoxLayout(frmAcousticsHorizontalArrayDiagrams);
    SetUpLayout(frmAcousticsHorizontalArrayDiagramsLayout, -1, {0, 0, 0, 0}, false);
    frmAcousticsLayout->addWidget(frmAcousticsHorizontalArrayDiagrams);

    frmMainArrayProfileDiagram = new QFrame(frmAcousticsVerticalArrayDiagrams);
    frmMainArrayProfileDiagram->setObjectName(QStringLiteral("frmMainArrayProfileDiagram"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArrayProfileDiagram->setSizePolicy(policy);
    }
    frmMainArrayProfileDiagram->setFrameShape(QFrame::NoFrame);
    frmMainArrayProfileDiagram->setFrameShadow(QFrame::Plain);
    frmMainArrayProfileDiagram->setLineWidth(1);
    frmMainArrayProfileDiagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmMainArrayProfileDiagramLayout = new QVBoxLayout(frmMainArrayProfileDiagram);
    // Spacing comes from the style here, while the direct sound section below sets 6 pixels. The
    // minimum flag is on for both, so neither diagram can be squeezed below the size it asks for.
    SetUpLayout(frmMainArrayProfileDiagramLayout, -1, {0, 0, 0, 0}, true);
    frmAcousticsVerticalArrayDiagramsLayout->addWidget(frmMainArrayProfileDiagram);

    frmMainArrayProfileDiagramHeader = new QFrame(frmMainArrayProfileDiagram);
    frmMainArrayProfileDiagramHeader->setObjectName(QStringLiteral("frmMainArrayProfileDiagramHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArrayProfileDiagramHeader->setSizePolicy(policy);
    }
    frmMainArrayProfileDiagramHeader->setFrameShape(QFrame::NoFrame);
    frmMainArrayProfileDiagramHeader->setFrameShadow(QFrame::Plain);
    frmMainArrayProfileDiagramHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmMainArrayProfileDiagramHeaderLayout = new QHBoxLayout(frmMainArrayProfileDiagramHeader);
    SetUpLayout(frmMainArrayProfileDiagramHeaderLayout, 4, {6, 6, 6, 6}, true);
    frmMainArrayProfileDiagramLayout->addWidget(frmMainArrayProfileDiagramHeader);

    lblShowMainArrayProfileDiagramArrow = new QLabel(frmMainArrayProfileDiagramHeader);
    lblShowMainArrayProfileDiagramArrow->setObjectName(QStringLiteral("lblShowMainArrayProfileDiagramArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowMainArrayProfileDiagramArrow->setSizePolicy(policy);
    }
    lblShowMainArrayProfileDiagramArrow->setMinimumSize(QSize(12, 0));
    lblShowMainArrayProfileDiagramArrow->setMaximumSize(QSize(12, 16777215));
    frmMainArrayProfileDiagramHeaderLayout->addWidget(lblShowMainArrayProfileDiagramArrow);

    lblSourcesTab_HorizontalAiming = new QLabel(frmMainArrayProfileDiagramHeader);
    lblSourcesTab_HorizontalAiming->setObjectName(QStringLiteral("lblSourcesTab_HorizontalAiming"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_HorizontalAiming->setSizePolicy(policy);
    }
    lblSourcesTab_HorizontalAiming->setMargin(0);
    lblSourcesTab_HorizontalAiming->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmMainArrayProfileDiagramHeaderLayout->addWidget(lblSourcesTab_HorizontalAiming);

    frmSourcesTab_AimingViewWidget = new QFrame(frmMainArrayProfileDiagram);
    frmSourcesTab_AimingViewWidget->setObjectName(QStringLiteral("frmSourcesTab_AimingViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSourcesTab_AimingViewWidget->setSizePolicy(policy);
    }
    // The profile and the direct sound view both ask for at least 360 pixels of width and have
    // side margins of 10, so their drawing areas begin at the same left edge and distances can be
    // compared from one to the other. They differ in height, 120 here and 180 there.
    frmSourcesTab_AimingViewWidget->setMinimumSize(QSize(360, 120));
    frmSourcesTab_AimingViewWidget->setFrameShape(QFrame::NoFrame);
    frmSourcesTab_AimingViewWidget->setFrameShadow(QFrame::Plain);
    frmSourcesTab_AimingViewWidget->setFont(WeightedFont(frmSourcesTab_AimingViewWidget->font(), true));
    frmSourcesTab_AimingViewWidgetLayout = new QVBoxLayout(frmSourcesTab_AimingViewWidget);
    SetUpLayout(frmSourcesTab_AimingViewWidgetLayout, -1, {10, 0, 10, 10}, false);
    frmMainArrayProfileDiagramLayout->addWidget(frmSourcesTab_AimingViewWidget);

    // Second of the three items in the vertical arrays' frame. Its view gets bold type like the
    // profile above, since both call WeightedFont with true.
    frmMainArrayDirectSoundDiagram = new QFrame(frmAcousticsVerticalArrayDiagrams);
    frmMainArrayDirectSoundDiagram->setObjectName(QStringLiteral("frmMainArrayDirectSoundDiagram"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArrayDirectSoundDiagram->setSizePolicy(policy);
    }
    frmMainArrayDirectSoundDiagram->setFrameShape(QFrame::NoFrame);
    frmMainArrayDirectSoundDiagram->setFrameShadow(QFrame::Plain);
    frmMainArrayDirectSoundDiagram->setLineWidth(1);
    frmMainArrayDirectSoundDiagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmMainArrayDirectSoundDiagramLayout = new QVBoxLayout(frmMainArrayDirectSoundDiagram);
    SetUpLayout(frmMainArrayDirectSoundDiagramLayout, 6, {0, 0, 0, 0}, true);
    frmAcousticsVerticalArrayDiagramsLayout->addWidget(frmMainArrayDirectSoundDiagram);

    frmMainArrayDirectSoundDiagramHeader = new QFrame(frmMainArrayDirectSoundDiagram);
    frmMainArrayDirectSoundDiagramHeader->setObjectName(QStringLiteral("frmMainArrayDirectSoundDiagramHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArrayDirectSoundDiagramHeader->setSizePolicy(policy);
    }
    frmMainArrayDirectSoundDiagramHeader->setFrameShape(QFrame::NoFrame);
    frmMainArrayDirectSoundDiagramHeader->setFrameShadow(QFrame::Plain);
    frmMainArrayDirectSoundDiagramHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmMainArrayDirectSoundDiagramHeaderLayout = new QHBoxLayout(frmMainArrayDirectSoundDiagramHeader);
    SetUpLayout(frmMainArrayDirectSoundDiagramHeaderLayout, 4, {6, 6, 6, 6}, true);
    frmMainArrayDirectSoundDiagramLayout->addWidget(frmMainArrayDirectSoundDiagramHeader);

    lblShowMainArrayDirectSoundDiagramArrow = new QLabel(frmMainArrayDirectSoundDiagramHeader);
    lblShowMainArrayDirectSoundDiagramArrow->setObjectName(QStringLiteral("lblShowMainArrayDirectSoundDiagramArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowMainArrayDirectSoundDiagramArrow->setSizePolicy(policy);
    }
    // The same fixed width of 12 pixels as in the top view header, which puts the captions of the
    // sections in one column on the same line.
    lblShowMainArrayDirectSoundDiagramArrow->setMinimumSize(QSize(12, 0));
    lblShowMainArrayDirectSoundDiagramArrow->setMaximumSize(QSize(12, 16777215));
    frmMainArrayDirectSoundDiagramHeaderLayout->addWidget(lblShowMainArrayDirectSoundDiagramArrow);

    lblSourcesTab_DSL = new QLabel(frmMainArrayDirectSoundDiagramHeader);
    lblSourcesTab_DSL->setObjectName(QStringLiteral("lblSourcesTab_DSL"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_DSL->setSizePolicy(policy);
    }
    lblSourcesTab_DSL->setMargin(0);
    lblSourcesTab_DSL->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmMainArrayDirectSoundDiagramHeaderLayout->addWidget(lblSourcesTab_DSL);

    frmSourcesTab_AcousticViewWidget = new QFrame(frmMainArrayDirectSoundDiagram);
    frmSourcesTab_AcousticViewWidget->setObjectName(QStringLiteral("frmSourcesTab_AcousticViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSourcesTab_AcousticViewWidget->setSizePolicy(policy);
    }
    frmSourcesTab_AcousticViewWidget->setMinimumSize(QSize(360, 180));
    frmSourcesTab_AcousticViewWidget->setFrameShape(QFrame::NoFrame);
    frmSourcesTab_AcousticViewWidget->setFrameShadow(QFrame::Plain);
    frmSourcesTab_AcousticViewWidget->setFont(WeightedFont(frmSourcesTab_AcousticViewWidget->font(), true));
    frmSourcesTab_AcousticViewWidgetLayout = new QVBoxLayout(frmSourcesTab_AcousticViewWidget);
    SetUpLayout(frmSourcesTab_AcousticViewWidgetLayout, -1, {10, 0, 10, 10}, false);
    frmMainArrayDirectSoundDiagramLayout->addWidget(frmSourcesTab_AcousticViewWidget);

    // Profile section of the horizontal array. Its view matches the profile of the vertical array
    // in minimum size and margins, so exchanging the two groups doesn't change the width of the
    // column.
    frmHorizontalArrayProfileDiagram = new QFrame(frmAcousticsHorizontalArrayDiagrams);
    frmHorizontalArrayProfileDiagram->setObjectName(QStringLiteral("frmHorizontalArrayProfileDiagram"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmHorizontalArrayProfileDiagram->setSizePolicy(policy);
    }
    frmHorizontalArrayProfileDiagram->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayProfileDiagram->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayProfileDiagram->setLineWidth(1);
    frmHorizontalArrayProfileDiagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmHorizontalArrayProfileDiagramLayout = new QVBoxLayout(frmHorizontalArrayProfileDiagram);
    SetUpLayout(frmHorizontalArrayProfileDiagramLayout, -1, {0, 0, 0, 0}, false);
    frmAcousticsHorizontalArrayDiagramsLayout->addWidget(frmHorizontalArrayProfileDiagram);

    frmHorizontalArrayProfileDiagramHeader = new QFrame(frmHorizontalArrayProfileDiagram);
    frmHorizontalArrayProfileDiagramHeader->setObjectName(QStringLiteral("frmHorizontalArrayProfileDiagramHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmHorizontalArrayProfileDiagramHeader->setSizePolicy(policy);
    }
    frmHorizontalArrayProfileDiagramHeader->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayProfileDiagramHeader->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayProfileDiagramHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmHorizontalArrayProfileDiagramHeaderLayout = new QHBoxLayout(frmHorizontalArrayProfileDiagramHeader);
    SetUpLayout(frmHorizontalArrayProfileDiagramHeaderLayout, 4, {6, 6, 6, 6}, false);
    frmHorizontalArrayProfileDiagramLayout->addWidget(frmHorizontalArrayProfileDiagramHeader);

    lblShowHorizontalArrayProfileDiagramArrow = new QLabel(frmHorizontalArrayProfileDiagramHeader);
    lblShowHorizontalArrayProfileDiagramArrow->setObjectName(
        QStringLiteral("lblShowHorizontalArrayProfileDiagramArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowHorizontalArrayProfileDiagramArrow->setSizePolicy(policy);
    }
    lblShowHorizontalArrayProfileDiagramArrow->setMinimumSize(QSize(12, 0));
    lblShowHorizontalArrayProfileDiagramArrow->setMaximumSize(QSize(12, 16777215));
    frmHorizontalArrayProfileDiagramHeaderLayout->addWidget(lblShowHorizontalArrayProfileDiagramArrow);

    lblShowHorizontalArrayProfileDiagramHeader = new QLabel(frmHorizontalArrayProfileDiagramHeader);
    lblShowHorizontalArrayProfileDiagramHeader->setObjectName(
        QStringLiteral("lblShowHorizontalArrayProfileDiagramHeader"));
    lblShowHorizontalArrayProfileDiagramHeader->setProperty(
        "customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmHorizontalArrayProfileDiagramHeaderLayout->addWidget(lblShowHorizontalArrayProfileDiagramHeader);

    frmHorizontalArrayAimingViewWidget = new QFrame(frmHorizontalArrayProfileDiagram);
    frmHorizontalArrayAimingViewWidget->setObjectName(QStringLiteral("frmHorizontalArrayAimingViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmHorizontalArrayAimingViewWidget->setSizePolicy(policy);
    }
    frmHorizontalArrayAimingViewWidget->setMinimumSize(QSize(360, 120));
    frmHorizontalArrayAimingViewWidget->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayAimingViewWidget->setFrameShadow(QFrame::Plain);
    // Passing false takes bold off, even if a parent handed it down, so texts in this diagram are
    // of normal weight. The array, top, profile and direct sound views above ask for bold instead.
    frmHorizontalArrayAimingViewWidget->setFont(WeightedFont(frmHorizontalArrayAimingViewWidget->font(), false));
    frmHorizontalArrayAimingViewWidgetLayout = new QVBoxLayout(frmHorizontalArrayAimingViewWidget);
    SetUpLayout(frmHorizontalArrayAimingViewWidgetLayout, -1, {10, 0, 10, 10}, false);
    frmHorizontalArrayProfileDiagramLayout->addWidget(frmHorizontalArrayAimingViewWidget);

    frmHorizontalArrayPolarDiagram = new QFrame(frmAcousticsHorizontalArrayDiagrams);
    frmHorizontalArrayPolarDiagram->setObjectName(QStringLiteral("frmHorizontalArrayPolarDiagram"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmHorizontalArrayPolarDiagram->setSizePolicy(policy);
    }
    frmHorizontalArrayPolarDiagram->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayPolarDiagram->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayPolarDiagramLayout = new QVBoxLayout(frmHorizontalArrayPolarDiagram);
    // The header and the frame below touch, as the spacing is 0. The content style sits on the
    // container frame and not on this outer one, unlike in the other sections of the column.
    SetUpLayout(frmHorizontalArrayPolarDiagramLayout, 0, {0, 0, 0, 0}, false);
    frmAcousticsHorizontalArrayDiagramsLayout->addWidget(frmHorizontalArrayPolarDiagram);

    frmHorizontalArrayPolarDiagramHeader = new QFrame(frmHorizontalArrayPolarDiagram);
    frmHorizontalArrayPolarDiagramHeader->setObjectName(QStringLiteral("frmHorizontalArrayPolarDiagramHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmHorizontalArrayPolarDiagramHeader->setSizePolicy(policy);
    }
    frmHorizontalArrayPolarDiagramHeader->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayPolarDiagramHeader->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayPolarDiagramHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmHorizontalArrayPolarDiagramHeaderLayout = new QHBoxLayout(frmHorizontalArrayPolarDiagramHeader);
    SetUpLayout(frmHorizontalArrayPolarDiagramHeaderLayout, 4, {6, 6, 6, 6}, false);
    frmHorizontalArrayPolarDiagramLayout->addWidget(frmHorizontalArrayPolarDiagramHeader);

    lblShowHorizontalArrayPolarDiagramArrow = new QLabel(frmHorizontalArrayPolarDiagramHeader);
    lblShowHorizontalArrayPolarDiagramArrow->setObjectName(QStringLiteral("lblShowHorizontalArrayPolarDiagramArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowHorizontalArrayPolarDiagramArrow->setSizePolicy(policy);
    }
    lblShowHorizontalArrayPolarDiagramArrow->setMinimumSize(QSize(12, 0));
    lblShowHorizontalArrayPolarDiagramArrow->setMaximumSize(QSize(12, 16777215));
    frmHorizontalArrayPolarDiagramHeaderLayout->addWidget(lblShowHorizontalArrayPolarDiagramArrow);

    lblShowHorizontalArrayPolarDiagramHeader = new QLabel(frmHorizontalArrayPolarDiagramHeader);
    lblShowHorizontalArrayPolarDiagramHeader->setObjectName(QStringLiteral("lblShowHorizontalArrayPolarDiagramHeader"));
    lblShowHorizontalArrayPolarDiagramHeader->setProperty(
        "customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmHorizontalArrayPolarDiagramHeaderLayout->addWidget(lblShowHorizontalArrayPolarDiagramHeader);

    frmHorizontalArrayPolarPatternDiagramContainer = new QFrame(frmHorizontalArrayPolarDiagram);
    frmHorizontalArrayPolarPatternDiagramContainer->setObjectName(
        QStringLiteral("frmHorizontalArrayPolarPatternDiagramContainer"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmHorizontalArrayPolarPatternDiagramContainer->setSizePolicy(policy);
    }
    frmHorizontalArrayPolarPatternDiagramContainer->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayPolarPatternDiagramContainer->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayPolarPatternDiagramContainer->setProperty(
        "customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmHorizontalArrayPolarPatternDiagramContainerLayout =
        new QHBoxLayout(frmHorizontalArrayPolarPatternDiagramContainer);
    // The left margin of 160 pixels balances the column of settings at the right, so the polar
    // pattern sits near the middle. That column needs at least 150 for the box, 2 + 2 for margins,
    // 3 for spacing and 12 at its right edge, which makes 169 plus the mark. Together with the
    // diagram's 140 and the spacing of 6, the row needs at least 160 + 140 + 6 + 169 = 475 pixels
    // and the mark.
    SetUpLayout(frmHorizontalArrayPolarPatternDiagramContainerLayout, 6, {160, 0, 0, 0}, false);
    frmHorizontalArrayPolarDiagramLayout->addWidget(frmHorizontalArrayPolarPatternDiagramContainer);

    frmHorizontalArrayPolarPatternDiagram = new QFrame(frmHorizontalArrayPolarPatternDiagramContainer);
    frmHorizontalArrayPolarPatternDiagram->setObjectName(QStringLiteral("frmHorizontalArrayPolarPatternDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmHorizontalArrayPolarPatternDiagram->setSizePolicy(policy);
    }
    // The polar pattern may be narrow, but it asks for 240 pixels of height. As its policy expands
    // in both directions, it takes the room that the settings next to it leave.
    frmHorizontalArrayPolarPatternDiagram->setMinimumSize(QSize(140, 240));
    frmHorizontalArrayPolarPatternDiagram->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayPolarPatternDiagram->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayPolarPatternDiagram->setFont(WeightedFont(frmHorizontalArrayPolarPatternDiagram->font(), false));
    frmHorizontalArrayPolarPatternDiagramLayout = new QVBoxLayout(frmHorizontalArrayPolarPatternDiagram);
    SetUpLayout(frmHorizontalArrayPolarPatternDiagramLayout, -1, {-1, 6, -1, 6}, false);
    frmHorizontalArrayPolarPatternDiagramContainerLayout->addWidget(frmHorizontalArrayPolarPatternDiagram);

    // Column at the right of the polar pattern. Its policy asks for no spare room, so a wider
    // window enlarges the diagram and leaves the settings as they are.
    frmHorizontalArrayPolarPatternDiagramSettings = new QFrame(frmHorizontalArrayPolarPatternDiagramContainer);
    frmHorizontalArrayPolarPatternDiagramSettings->setObjectName(
        QStringLiteral("frmHorizontalArrayPolarPatternDiagramSettings"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmHorizontalArrayPolarPatternDiagramSettings->setSizePolicy(policy);
    }
    frmHorizontalArrayPolarPatternDiagramSettings->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayPolarPatternDiagramSettings->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayPolarPatternDiagramSettingsLayout =
        new QHBoxLayout(frmHorizontalArrayPolarPatternDiagramSettings);
    SetUpLayout(frmHorizontalArrayPolarPatternDiagramSettingsLayout, 3, {0, 0, 12, 0}, false);
    frmHorizontalArrayPolarPatternDiagramContainerLayout->addWidget(frmHorizontalArrayPolarPatternDiagramSettings);

    frmHorizontalArrayPolarPatternFrequenciesContainer = new QFrame(frmHorizontalArrayPolarPatternDiagramSettings);
    frmHorizontalArrayPolarPatternFrequenciesContainer->setObjectName(
        QStringLiteral("frmHorizontalArrayPolarPatternFrequenciesContainer"));
    frmHorizontalArrayPolarPatternFrequenciesContainer->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayPolarPatternFrequenciesContainer->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout =
        new QVBoxLayout(frmHorizontalArrayPolarPatternFrequenciesContainer);
    SetUpLayout(frmHorizontalArrayPolarPatternFrequenciesContainerLayout, 3, {0, 0, 0, 0}, false);
    frmHorizontalArrayPolarPatternDiagramSettingsLayout->addWidget(frmHorizontalArrayPolarPatternFrequenciesContainer);

    // This spacer and the one after the last line both expand vertically and so keep the rows of
    // settings in the middle of the column's height. A row added later has to go between the two.
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    label = new QLabel(frmHorizontalArrayPolarPatternFrequenciesContainer);
    label->setObjectName(QStringLiteral("label"));
    // Moves the text in by 2 pixels. The frequency rows below have a left margin of 2 in their
    // layouts, so the caption starts where their marks start.
    label->setIndent(2);
    label->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addWidget(label);

    frame_13 = new QFrame(frmHorizontalArrayPolarPatternFrequenciesContainer);
    frame_13->setObjectName(QStringLiteral("frame_13"));
    frame_13->setFrameShape(QFrame::HLine);
    frame_13->setFrameShadow(QFrame::Plain);
    frame_13->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addWidget(frame_13);

    // One row for one curve of the polar pattern: a vertical line as the mark, and the box that
    // chooses the frequency. The colour of the mark isn't set here, so it has to be matched to the
    // curve by a style rule or by the code that draws it.
    frmHorizontalArrayFrequency1Container = new QFrame(frmHorizontalArrayPolarPatternFrequenciesContainer);
    frmHorizontalArrayFrequency1Container->setObjectName(QStringLiteral("frmHorizontalArrayFrequency1Container"));
    frmHorizontalArrayFrequency1Container->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayFrequency1Container->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayFrequency1ContainerLayout = new QHBoxLayout(frmHorizontalArrayFrequency1Container);
    SetUpLayout(frmHorizontalArrayFrequency1ContainerLayout, 3, {2, 0, 2, 0}, false);
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addWidget(frmHorizontalArrayFrequency1Container);

    frmHorizontalArrayPolarPatternFrequency1 = new QFrame(frmHorizontalArrayFrequency1Container);
    frmHorizontalArrayPolarPatternFrequency1->setObjectName(QStringLiteral("frmHorizontalArrayPolarPatternFrequency1"));
    frmHorizontalArrayPolarPatternFrequency1->setFrameShape(QFrame::VLine);
    frmHorizontalArrayPolarPatternFrequency1->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayFrequency1ContainerLayout->addWidget(frmHorizontalArrayPolarPatternFrequency1);

    // A plain QComboBox, while the other frequency boxes of the form use the project's ComboBox.
    // No entries are added here or in retranslateUi, so the list has to be filled when the form is
    // used. Until then the current index is -1, which code that reads the selection has to allow
    // for.
    cbxHorizontalArrayPolarPatternFrequency1 = new QComboBox(frmHorizontalArrayFrequency1Container);
    cbxHorizontalArrayPolarPatternFrequency1->setObjectName(QStringLiteral("cbxHorizontalArrayPolarPatternFrequency1"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        cbxHorizontalArrayPolarPatternFrequency1->setSizePolicy(policy);
    }
    cbxHorizontalArrayPolarPatternFrequency1->setMinimumSize(QSize(150, 26));
    // Minimum and maximum are the same, which fixes the box at 150 by 26 pixels. An entry too long
    // for this width is cut off in the closed box. The two rows keep the same width whatever their
    // entries are.
    cbxHorizontalArrayPolarPatternFrequency1->setMaximumSize(QSize(150, 26));
    cbxHorizontalArrayPolarPatternFrequency1->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmHorizontalArrayFrequency1ContainerLayout->addWidget(cbxHorizontalArrayPolarPatternFrequency1);

    frame_14 = new QFrame(frmHorizontalArrayPolarPatternFrequenciesContainer);
    frame_14->setObjectName(QStringLiteral("frame_14"));
    frame_14->setFrameShape(QFrame::HLine);
    frame_14->setFrameShadow(QFrame::Plain);
    frame_14->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addWidget(frame_14);

    // Row for the second curve, equal to the first one. This section offers two frequencies, while
    // the polar pattern on the sub array page has four.
    frmHorizontalArrayFrequency2Container = new QFrame(frmHorizontalArrayPolarPatternFrequenciesContainer);
    frmHorizontalArrayFrequency2Container->setObjectName(QStringLiteral("frmHorizontalArrayFrequency2Container"));
    frmHorizontalArrayFrequency2Container->setFrameShape(QFrame::NoFrame);
    frmHorizontalArrayFrequency2Container->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayFrequency2ContainerLayout = new QHBoxLayout(frmHorizontalArrayFrequency2Container);
    SetUpLayout(frmHorizontalArrayFrequency2ContainerLayout, 3, {2, 0, 2, 0}, false);
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addWidget(frmHorizontalArrayFrequency2Container);

    frmHorizontalArrayPolarPatternFrequency2 = new QFrame(frmHorizontalArrayFrequency2Container);
    frmHorizontalArrayPolarPatternFrequency2->setObjectName(QStringLiteral("frmHorizontalArrayPolarPatternFrequency2"));
    frmHorizontalArrayPolarPatternFrequency2->setFrameShape(QFrame::VLine);
    frmHorizontalArrayPolarPatternFrequency2->setFrameShadow(QFrame::Plain);
    frmHorizontalArrayFrequency2ContainerLayout->addWidget(frmHorizontalArrayPolarPatternFrequency2);

    // Starts without entries like the box for the first curve. Both boxes must be filled before
    // their selection has a meaning.
    cbxHorizontalArrayPolarPatternFrequency2 = new QComboBox(frmHorizontalArrayFrequency2Container);
    cbxHorizontalArrayPolarPatternFrequency2->setObjectName(QStringLiteral("cbxHorizontalArrayPolarPatternFrequency2"));
    {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        cbxHorizontalArrayPolarPatternFrequency2->setSizePolicy(policy);
    }
    cbxHorizontalArrayPolarPatternFrequency2->setMinimumSize(QSize(150, 26));
    cbxHorizontalArrayPolarPatternFrequency2->setMaximumSize(QSize(150, 26));
    cbxHorizontalArrayPolarPatternFrequency2->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmHorizontalArrayFrequency2ContainerLayout->addWidget(cbxHorizontalArrayPolarPatternFrequency2);

    frame_17 = new QFrame(frmHorizontalArrayPolarPatternFrequenciesContainer);
    frame_17->setObjectName(QStringLiteral("frame_17"));
    frame_17->setFrameShape(QFrame::HLine);
    frame_17->setFrameShadow(QFrame::Plain);
    frame_17->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addWidget(frame_17);

    frmHorizontalArrayPolarPatternFrequenciesContainerLayout->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Returns to the frame of the vertical arrays, although the horizontal array's widgets were
    // created in between. The place on the screen depends on the order of the addWidget calls on
    // one layout, not on the order of creation. So this becomes the third item there, below
    // profile and direct sound.
    frmMainArraySettingsAcoustics = new QFrame(frmAcousticsVerticalArrayDiagrams);
    frmMainArraySettingsAcoustics->setObjectName(QStringLiteral("frmMainArraySettingsAcoustics"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmMainArraySettingsAcoustics->setSizePolicy(policy);
    }
    frmMainArraySettingsAcoustics->setFrameShape(QFrame::NoFrame);
    frmMainArraySettingsAcoustics->setFrameShadow(QFrame::Plain);
    frmMainArraySettingsAcousticsLayout = new QVBoxLayout(frmMainArraySettingsAcoustics);
    // Rows and lines are stacked without gaps: the caption, a line, the signal row, a line, the QH
    // row and a last line. The rows bring their own side margins of 6, while the lines run over
    // the full width.
    SetUpLayout(frmMainArraySettingsAcousticsLayout, 0, {0, 0, 0, 0}, false);
    frmAcousticsVerticalArrayDiagramsLayout->addWidget(frmMainArraySettingsAcoustics);

    frmSignalSelectionHeader = new QFrame(frmMainArraySettingsAcoustics);
    frmSignalSelectionHeader->setObjectName(QStringLiteral("frmSignalSelectionHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSignalSelectionHeader->setSizePolicy(policy);
    }
    frmSignalSelectionHeader->setFrameShape(QFrame::NoFrame);
    frmSignalSelectionHeader->setFrameShadow(QFrame::Plain);
    frmSignalSelectionHeaderLayout = new QHBoxLayout(frmSignalSelectionHeader);
    SetUpLayout(frmSignalSelectionHeaderLayout, 0, {6, 0, 6, 0}, false);
    frmMainArraySettingsAcousticsLayout->addWidget(frmSignalSelectionHeader);

    lblMainArraySignalHeader = new QLabel(frmSignalSelectionHeader);
    lblMainArraySignalHeader->setObjectName(QStringLiteral("lblMainArraySignalHeader"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblMainArraySignalHeader->setSizePolicy(policy);
    }
    // Bottom alignment sets the caption right above the line that follows. The captions of the
    // other settings sections are aligned the same way where a line comes directly below.
    lblMainArraySignalHeader->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblMainArraySignalHeader->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmSignalSelectionHeaderLayout->addWidget(lblMainArraySignalHeader);

    hLine4 = new QFrame(frmMainArraySettingsAcoustics);
    hLine4->setObjectName(QStringLiteral("hLine4"));
    hLine4->setFrameShape(QFrame::HLine);
    hLine4->setFrameShadow(QFrame::Plain);
    hLine4->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmMainArraySettingsAcousticsLayout->addWidget(hLine4);

    // One row with four groups: curve 1, curve 2, weighting and level. The first three end with a
    // spacer and the last begins with one, so spare width opens up between the groups and the
    // level control stays at the right edge.
    frmSettingsSignal = new QFrame(frmMainArraySettingsAcoustics);
    frmSettingsSignal->setObjectName(QStringLiteral("frmSettingsSignal"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSettingsSignal->setSizePolicy(policy);
    }
    frmSettingsSignal->setFrameShape(QFrame::NoFrame);
    frmSettingsSignal->setFrameShadow(QFrame::Plain);
    frmSettingsSignalLayout = new QHBoxLayout(frmSettingsSignal);
    SetUpLayout(frmSettingsSignalLayout, 3, {6, 0, 6, 0}, false);
    frmMainArraySettingsAcousticsLayout->addWidget(frmSettingsSignal);

    frmSignalCurve1 = new QFrame(frmSettingsSignal);
    frmSignalCurve1->setObjectName(QStringLiteral("frmSignalCurve1"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSignalCurve1->setSizePolicy(policy);
    }
    frmSignalCurve1->setFrameShape(QFrame::NoFrame);
    frmSignalCurve1->setFrameShadow(QFrame::Plain);
    frmSignalCurve1Layout = new QHBoxLayout(frmSignalCurve1);
    SetUpLayout(frmSignalCurve1Layout, 6, {0, 0, 0, 0}, false);
    frmSettingsSignalLayout->addWidget(frmSignalCurve1);

    lblMainArraySignalCurve1Legend = new QLabel(frmSignalCurve1);
    lblMainArraySignalCurve1Legend->setObjectName(QStringLiteral("lblMainArraySignalCurve1Legend"));
    // The picture comes from the resources built into the program. If the path doesn't match,
    // QPixmap is null and the label stays blank without a failure. Curve 2 uses a second picture,
    // so the two curves can be told apart in the row as they are in the diagram.
    lblMainArraySignalCurve1Legend->setPixmap(QPixmap(QStringLiteral(":/Resources/GrayLine.png")));
    lblMainArraySignalCurve1Legend->setProperty("customStyle", QStringLiteral("labelKelvonSignalCurve1Legend"));
    frmSignalCurve1Layout->addWidget(lblMainArraySignalCurve1Legend);

    lblSourcesTab_CurveHiMidCaption = new QLabel(frmSignalCurve1);
    lblSourcesTab_CurveHiMidCaption->setObjectName(QStringLiteral("lblSourcesTab_CurveHiMidCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_CurveHiMidCaption->setSizePolicy(policy);
    }
    lblSourcesTab_CurveHiMidCaption->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSignalCurve1Layout->addWidget(lblSourcesTab_CurveHiMidCaption);

    // An instance of the project's ComboBox. It gets no entries here or in retranslateUi, in
    // contrast to the weighting box in the same row, so the frequencies have to be supplied by the
    // code that uses the form.
    cbxSourcesTab_MainArraySignalHiMidFrequency = new ComboBox(frmSignalCurve1);
    cbxSourcesTab_MainArraySignalHiMidFrequency->setObjectName(
        QStringLiteral("cbxSourcesTab_MainArraySignalHiMidFrequency"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxSourcesTab_MainArraySignalHiMidFrequency->setSizePolicy(policy);
    }
    cbxSourcesTab_MainArraySignalHiMidFrequency->setMinimumSize(QSize(165, 0));
    // Limits the user to entries in the list. Code that reads the box can therefore go by its
    // index and needn't parse typed text.
    cbxSourcesTab_MainArraySignalHiMidFrequency->setEditable(false);
    cbxSourcesTab_MainArraySignalHiMidFrequency->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmSignalCurve1Layout->addWidget(cbxSourcesTab_MainArraySignalHiMidFrequency);

    // Expands, so the caption and the box of curve 1 stay together at the left of their group. The
    // box has an expanding policy too and shares the spare width with the spacer.
    frmSignalCurve1Layout->addItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    // Group for curve 2: picture, caption, box and spacer in the same order as for curve 1. It
    // sets no size policy, so it keeps the default one of a frame.
    frmSignalCurve2 = new QFrame(frmSettingsSignal);
    frmSignalCurve2->setObjectName(QStringLiteral("frmSignalCurve2"));
    frmSignalCurve2->setFrameShape(QFrame::NoFrame);
    frmSignalCurve2->setFrameShadow(QFrame::Plain);
    frmSignalCurve2Layout = new QHBoxLayout(frmSignalCurve2);
    SetUpLayout(frmSignalCurve2Layout, 6, {0, 0, 0, 0}, false);
    frmSettingsSignalLayout->addWidget(frmSignalCurve2);

    lblMainArraySignalCurve2Legend = new QLabel(frmSignalCurve2);
    lblMainArraySignalCurve2Legend->setObjectName(QStringLiteral("lblMainArraySignalCurve2Legend"));
    lblMainArraySignalCurve2Legend->setPixmap(QPixmap(QStringLiteral(":/Resources/GrayDashLine.png")));
    lblMainArraySignalCurve2Legend->setProperty("customStyle", QStringLiteral("labelKelvonSignalCurve2Legend"));
    frmSignalCurve2Layout->addWidget(lblMainArraySignalCurve2Legend);

    lblSourcesTab_CurveLoMidCaption = new QLabel(frmSignalCurve2);
    lblSourcesTab_CurveLoMidCaption->setObjectName(QStringLiteral("lblSourcesTab_CurveLoMidCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_CurveLoMidCaption->setSizePolicy(policy);
    }
    lblSourcesTab_CurveLoMidCaption->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSignalCurve2Layout->addWidget(lblSourcesTab_CurveLoMidCaption);

    // Filled from outside like the box for curve 1. Its minimum width is 90 pixels instead of 165,
    // so in a narrow row this box can become smaller than the first.
    cbxSourcesTab_MainArraySignalLoMidFrequency = new ComboBox(frmSignalCurve2);
    cbxSourcesTab_MainArraySignalLoMidFrequency->setObjectName(
        QStringLiteral("cbxSourcesTab_MainArraySignalLoMidFrequency"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxSourcesTab_MainArraySignalLoMidFrequency->setSizePolicy(policy);
    }
    cbxSourcesTab_MainArraySignalLoMidFrequency->setMinimumSize(QSize(90, 0));
    cbxSourcesTab_MainArraySignalLoMidFrequency->setEditable(false);
    cbxSourcesTab_MainArraySignalLoMidFrequency->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmSignalCurve2Layout->addWidget(cbxSourcesTab_MainArraySignalLoMidFrequency);

    frmSignalCurve2Layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frmSignalWeighting = new QFrame(frmSettingsSignal);
    frmSignalWeighting->setObjectName(QStringLiteral("frmSignalWeighting"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSignalWeighting->setSizePolicy(policy);
    }
    frmSignalWeighting->setFrameShape(QFrame::NoFrame);
    frmSignalWeighting->setFrameShadow(QFrame::Plain);
    frmSignalWeightingLayout = new QHBoxLayout(frmSignalWeighting);
    SetUpLayout(frmSignalWeightingLayout, 6, {0, 0, 0, 0}, false);
    frmSettingsSignalLayout->addWidget(frmSignalWeighting);

    lblSourcesTab_Curve2WeightingCaption = new QLabel(frmSignalWeighting);
    lblSourcesTab_Curve2WeightingCaption->setObjectName(QStringLiteral("lblSourcesTab_Curve2WeightingCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_Curve2WeightingCaption->setSizePolicy(policy);
    }
    lblSourcesTab_Curve2WeightingCaption->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSignalWeightingLayout->addWidget(lblSourcesTab_Curve2WeightingCaption);

    cbxSourcesTab_MainArraySignalLevelWeighting = new ComboBox(frmSignalWeighting);
    cbxSourcesTab_MainArraySignalLevelWeighting->setObjectName(
        QStringLiteral("cbxSourcesTab_MainArraySignalLevelWeighting"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxSourcesTab_MainArraySignalLevelWeighting->setSizePolicy(policy);
    }
    cbxSourcesTab_MainArraySignalLevelWeighting->setMinimumSize(QSize(90, 0));
    cbxSourcesTab_MainArraySignalLevelWeighting->setEditable(false);
    cbxSourcesTab_MainArraySignalLevelWeighting->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    // Three entries, which retranslateUi names "dB linear", "dBA" and "dBC" in this order. Code
    // that turns the index into a weighting depends on the order. The weighting box of the point
    // source group has the same three, so an index means the same in both. It starts at 0, "dB
    // linear".
    AddEmptyItems(cbxSourcesTab_MainArraySignalLevelWeighting, 3);
    frmSignalWeightingLayout->addWidget(cbxSourcesTab_MainArraySignalLevelWeighting);

    frmSignalWeightingLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    frmSignalLevel = new QFrame(frmSettingsSignal);
    frmSignalLevel->setObjectName(QStringLiteral("frmSignalLevel"));
    frmSignalLevel->setFrameShape(QFrame::NoFrame);
    frmSignalLevel->setFrameShadow(QFrame::Plain);
    frmSignalLevelLayout = new QHBoxLayout(frmSignalLevel);
    SetUpLayout(frmSignalLevelLayout, 6, {0, 0, 0, 0}, false);
    frmSettingsSignalLayout->addWidget(frmSignalLevel);

    // The one group with its spacer in front. It pushes the caption and the level control to the
    // right end of the row.
    frmSignalLevelLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    lblSourcesTab_MainArraySignalLevelCaption = new QLabel(frmSignalLevel);
    lblSourcesTab_MainArraySignalLevelCaption->setObjectName(
        QStringLiteral("lblSourcesTab_MainArraySignalLevelCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblSourcesTab_MainArraySignalLevelCaption->setSizePolicy(policy);
    }
    lblSourcesTab_MainArraySignalLevelCaption->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSignalLevelLayout->addWidget(lblSourcesTab_MainArraySignalLevelCaption);

    frmSignalLevelSpinbox = new QFrame(frmSignalLevel);
    frmSignalLevelSpinbox->setObjectName(QStringLiteral("frmSignalLevelSpinbox"));
    frmSignalLevelSpinbox->setFrameShape(QFrame::NoFrame);
    frmSignalLevelSpinbox->setFrameShadow(QFrame::Plain);
    frmSignalLevelSpinboxLayout = new QHBoxLayout(frmSignalLevelSpinbox);
    // The minimum flag keeps the field and the two buttons from being squeezed together when the
    // row runs short of width. The spacing of 0 lets the three parts look like one control.
    SetUpLayout(frmSignalLevelSpinboxLayout, 0, {0, 0, 0, 0}, true);
    frmSignalLevelLayout->addWidget(frmSignalLevelSpinbox);

    edSourcesTab_MainArraySignalLevel = new QLineEdit(frmSignalLevelSpinbox);
    edSourcesTab_MainArraySignalLevel->setObjectName(QStringLiteral("edSourcesTab_MainArraySignalLevel"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        edSourcesTab_MainArraySignalLevel->setSizePolicy(policy);
    }
    edSourcesTab_MainArraySignalLevel->setMinimumSize(QSize(40, 0));
    // Minimum and maximum width are both 40 pixels, so the field stays the same whatever number it
    // shows and the buttons don't move while the level changes.
    edSourcesTab_MainArraySignalLevel->setMaximumSize(QSize(40, 16777215));
    // Shows the arrow in place of the text cursor that a line edit brings along. The field is not
    // read only, so a level can still be typed in. No validator is set here, which means that the
    // code reading the text has to check that it is a number within range.
    edSourcesTab_MainArraySignalLevel->setCursor(QCursor(Qt::ArrowCursor));
    edSourcesTab_MainArraySignalLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edSourcesTab_MainArraySignalLevel->setProperty("customStyle", QStringLiteral("lineEditKelvonSpinbox"));
    frmSignalLevelSpinboxLayout->addWidget(edSourcesTab_MainArraySignalLevel);

    // The level and colour scale buttons of the form are of the class PushButtonTrevalo, while the
    // pickpoint buttons are plain QPushButton. Decrement comes before increment here, and the
    // style names Dec and Inc belong to the action, not to the place in the row.
    pbMainArraySignalLevelDec = new PushButtonTrevalo(frmSignalLevelSpinbox);
    pbMainArraySignalLevelDec->setObjectName(QStringLiteral("pbMainArraySignalLevelDec"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbMainArraySignalLevelDec->setSizePolicy(policy);
    }
    // A held button goes on stepping. The slot is then called many times in a row, so costly work
    // per step, such as a new calculation, would make the control feel slow.
    pbMainArraySignalLevelDec->setAutoRepeat(true);
    pbMainArraySignalLevelDec->setFlat(true);
    pbMainArraySignalLevelDec->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxDec"));
    frmSignalLevelSpinboxLayout->addWidget(pbMainArraySignalLevelDec);

    pbMainArraySignalLevelInc = new PushButtonTrevalo(frmSignalLevelSpinbox);
    pbMainArraySignalLevelInc->setObjectName(QStringLiteral("pbMainArraySignalLevelInc"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbMainArraySignalLevelInc->setSizePolicy(policy);
    }
    pbMainArraySignalLevelInc->setAutoRepeat(true);
    pbMainArraySignalLevelInc->setFlat(true);
    pbMainArraySignalLevelInc->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxInc"));
    frmSignalLevelSpinboxLayout->addWidget(pbMainArraySignalLevelInc);

    hLine5 = new QFrame(frmMainArraySettingsAcoustics);
    hLine5->setObjectName(QStringLiteral("hLine5"));
    hLine5->setFrameShape(QFrame::HLine);
    hLine5->setFrameShadow(QFrame::Plain);
    hLine5->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmMainArraySettingsAcousticsLayout->addWidget(hLine5);

    // Wraps one content frame with the slot choice. The line below, hLineQHBottom, is a separate
    // item of the outer layout. To take the row away without leaving two lines next to each other,
    // both have to be hidden.
    frmSettingsQH = new QFrame(frmMainArraySettingsAcoustics);
    frmSettingsQH->setObjectName(QStringLiteral("frmSettingsQH"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSettingsQH->setSizePolicy(policy);
    }
    frmSettingsQH->setFrameShape(QFrame::NoFrame);
    frmSettingsQH->setFrameShadow(QFrame::Plain);
    frmSettingsQHLayout = new QVBoxLayout(frmSettingsQH);
    SetUpLayout(frmSettingsQHLayout, 0, {6, 0, 6, 0}, false);
    frmMainArraySettingsAcousticsLayout->addWidget(frmSettingsQH);

    frmSettingsQHContent = new QFrame(frmSettingsQH);
    frmSettingsQHContent->setObjectName(QStringLiteral("frmSettingsQHContent"));
    frmSettingsQHContent->setFrameShape(QFrame::NoFrame);
    frmSettingsQHContent->setFrameShadow(QFrame::Plain);
    frmSettingsQHContentLayout = new QHBoxLayout(frmSettingsQHContent);
    // The 10 pixels come on top of the 6 of the frame around it, so the caption starts 16 pixels
    // from the edge. The captions in the signal row above start at 6.
    SetUpLayout(frmSettingsQHContentLayout, 10, {10, 0, 0, 0}, false);
    frmSettingsQHLayout->addWidget(frmSettingsQHContent);

    lblSourcesTab_QhProcessedSlot = new QLabel(frmSettingsQHContent);
    lblSourcesTab_QhProcessedSlot->setObjectName(QStringLiteral("lblSourcesTab_QhProcessedSlot"));
    lblSourcesTab_QhProcessedSlot->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSourcesTab_QhProcessedSlot->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSettingsQHContentLayout->addWidget(lblSourcesTab_QhProcessedSlot);

    // The slots are not known here, so the box stays empty until it is filled. Its current index
    // is -1 until then.
    cbxSourcesTab_QhProcessedSlot = new ComboBox(frmSettingsQHContent);
    cbxSourcesTab_QhProcessedSlot->setObjectName(QStringLiteral("cbxSourcesTab_QhProcessedSlot"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxSourcesTab_QhProcessedSlot->setSizePolicy(policy);
    }
    cbxSourcesTab_QhProcessedSlot->setMinimumSize(QSize(166, 0));
    cbxSourcesTab_QhProcessedSlot->setEditable(false);
    cbxSourcesTab_QhProcessedSlot->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmSettingsQHContentLayout->addWidget(cbxSourcesTab_QhProcessedSlot);

    ledSourcesTab_QhProcessedSlotComment = new QLineEdit(frmSettingsQHContent);
    ledSourcesTab_QhProcessedSlotComment->setObjectName(QStringLiteral("ledSourcesTab_QhProcessedSlotComment"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        ledSourcesTab_QhProcessedSlotComment->setSizePolicy(policy);
    }
    ledSourcesTab_QhProcessedSlotComment->setMinimumSize(QSize(40, 0));
    // Shows the text that goes with the chosen slot and can't be edited. The form doesn't link it
    // to the box, so the code that reacts to a new slot has to update both.
    ledSourcesTab_QhProcessedSlotComment->setReadOnly(true);
    ledSourcesTab_QhProcessedSlotComment->setProperty("customStyle", QStringLiteral("lineEditKelvonDefault"));
    frmSettingsQHContentLayout->addWidget(ledSourcesTab_QhProcessedSlotComment);

    hLineQHBottom = new QFrame(frmMainArraySettingsAcoustics);
    hLineQHBottom->setObjectName(QStringLiteral("hLineQHBottom"));
    hLineQHBottom->setFrameShape(QFrame::HLine);
    hLineQHBottom->setFrameShadow(QFrame::Plain);
    hLineQHBottom->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmMainArraySettingsAcousticsLayout->addWidget(hLineQHBottom);

    // Page 1. Its scroll contents are split into two columns. On the left are the SPL mapping and,
    // below it, the stack with profile and balloon; on the right are the colour scale, the signal
    // settings and the SPL calculation.
    PoinSourceGroupContentWidget = new QWidget(stackedWidgetSourcesContent);
    PoinSourceGroupContentWidget->setObjectName(QStringLiteral("PoinSourceGroupContentWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        PoinSourceGroupContentWidget->setSizePolicy(policy);
    }
    PoinSourceGroupContentWidget->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    PoinSourceGroupContentWidgetLayout = new QVBoxLayout(PoinSourceGroupContentWidget);
    // Sets the constraint directly and leaves the rest alone. Going through SetUpLayout with -1 on
    // each side would write the style's margins as fixed numbers; like this they go on following
    // the style.
    PoinSourceGroupContentWidgetLayout->setSizeConstraint(QLayout::SetMinimumSize);
    stackedWidgetSourcesContent->addWidget(PoinSourceGroupContentWidget);

    scrollAreaPsg = new QScrollArea(PoinSourceGroupContentWidget);
    scrollAreaPsg->setObjectName(QStringLiteral("scrollAreaPsg"));
    scrollAreaPsg->setFrameShape(QFrame::NoFrame);
    scrollAreaPsg->setWidgetResizable(true);
    scrollAreaPsg->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    PoinSourceGroupContentWidgetLayout->addWidget(scrollAreaPsg);

    // As on the main array page, the contents first belong to the scroll area and are moved to its
    // viewport by setWidget, once their layout is in place.
    scrollAreaPsgContent = new QWidget(scrollAreaPsg);
    scrollAreaPsgContent->setObjectName(QStringLiteral("scrollAreaPsgContent"));
    scrollAreaPsgContent->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    scrollAreaPsgContentLayout = new QHBoxLayout(scrollAreaPsgContent);
    SetUpLayout(scrollAreaPsgContentLayout, 0, {0, 0, 0, 0}, true);
    scrollAreaPsg->setWidget(scrollAreaPsgContent);

    frmPointSourceGroupContent = new QFrame(scrollAreaPsgContent);
    frmPointSourceGroupContent->setObjectName(QStringLiteral("frmPointSourceGroupContent"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPointSourceGroupContent->setSizePolicy(policy);
    }
    frmPointSourceGroupContent->setFrameShape(QFrame::NoFrame);
    frmPointSourceGroupContent->setFrameShadow(QFrame::Plain);
    frmPointSourceGroupContent->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    frmPointSourceGroupContentLayout = new QHBoxLayout(frmPointSourceGroupContent);
    // Flush on three sides, with the bottom taken from the style. The layouts of both columns
    // inside use the same four values, so the columns end at the same height and two bottom
    // margins add up below them.
    SetUpLayout(frmPointSourceGroupContentLayout, -1, {0, 0, 0, -1}, false);
    scrollAreaPsgContentLayout->addWidget(frmPointSourceGroupContent);

    // Left column with the diagrams. It expands in both directions and gets a stretch of 6 against
    // 1 for the settings, so a larger window mostly benefits the diagrams.
    frmPsgDiagrams = new QFrame(frmPointSourceGroupContent);
    frmPsgDiagrams->setObjectName(QStringLiteral("frmPsgDiagrams"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPsgDiagrams->setSizePolicy(policy);
    }
    frmPsgDiagrams->setFrameShape(QFrame::NoFrame);
    frmPsgDiagrams->setFrameShadow(QFrame::Plain);
    frmPsgDiagramsLayout = new QVBoxLayout(frmPsgDiagrams);
    SetUpLayout(frmPsgDiagramsLayout, -1, {0, 0, 0, -1}, false);
    frmPointSourceGroupContentLayout->addWidget(frmPsgDiagrams);

    frmPsgSignalSettings = new QFrame(frmPointSourceGroupContent);
    frmPsgSignalSettings->setObjectName(QStringLiteral("frmPsgSignalSettings"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
        frmPsgSignalSettings->setSizePolicy(policy);
    }
    // Caps the settings column at 250 pixels, however wide the window is. The signal level row
    // alone needs at least 72 for its caption, 112 for the field, 20 + 20 for the buttons and 6 +
    // 6 for margins, which makes 236. The column thus moves within a narrow band, and a wider row
    // of controls would need a larger cap.
    frmPsgSignalSettings->setMaximumSize(QSize(250, 16777215));
    frmPsgSignalSettings->setFrameShape(QFrame::NoFrame);
    frmPsgSignalSettings->setFrameShadow(QFrame::Plain);
    frmPsgSignalSettings->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    frmPsgSignalSettingsLayout = new QVBoxLayout(frmPsgSignalSettings);
    SetUpLayout(frmPsgSignalSettingsLayout, -1, {0, 0, 0, -1}, false);
    frmPointSourceGroupContentLayout->addWidget(frmPsgSignalSettings);

    frmPsgSplMapping = new QFrame(frmPsgDiagrams);
    frmPsgSplMapping->setObjectName(QStringLiteral("frmPsgSplMapping"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmPsgSplMapping->setSizePolicy(policy);
    }
    frmPsgSplMapping->setFrameShape(QFrame::NoFrame);
    frmPsgSplMapping->setFrameShadow(QFrame::Plain);
    frmPsgSplMapping->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    // 3 pixels lie between the header and the mapping. The frames further in use a spacing of 0,
    // so this is the one gap between the header and the diagram apart from the diagram's own top
    // margin.
    frmPsgSplMappingLayout = new QVBoxLayout(frmPsgSplMapping);
    SetUpLayout(frmPsgSplMappingLayout, 3, {0, 0, 0, 0}, false);
    frmPsgDiagramsLayout->addWidget(frmPsgSplMapping);

    frmPsgSplMappingHeader = new QFrame(frmPsgSplMapping);
    frmPsgSplMappingHeader->setObjectName(QStringLiteral("frmPsgSplMappingHeader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPsgSplMappingHeader->setSizePolicy(policy);
    }
    frmPsgSplMappingHeader->setMinimumSize(QSize(0, 26));
    frmPsgSplMappingHeader->setFrameShape(QFrame::NoFrame);
    frmPsgSplMappingHeader->setFrameShadow(QFrame::Plain);
    frmPsgSplMappingHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmPsgSplMappingHeaderLayout = new QHBoxLayout(frmPsgSplMappingHeader);
    SetUpLayout(frmPsgSplMappingHeaderLayout, 4, {6, 6, 6, 6}, false);
    frmPsgSplMappingLayout->addWidget(frmPsgSplMappingHeader);

    lblShowPsgSplMappingArrow = new QLabel(frmPsgSplMappingHeader);
    lblShowPsgSplMappingArrow->setObjectName(QStringLiteral("lblShowPsgSplMappingArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowPsgSplMappingArrow->setSizePolicy(policy);
    }
    lblShowPsgSplMappingArrow->setMinimumSize(QSize(12, 0));
    // The arrow label may be between 12 and 22 pixels wide here, while on the main array page it
    // is pinned to 12. The caption next to it has an expanding policy and takes the rest of the
    // header.
    lblShowPsgSplMappingArrow->setMaximumSize(QSize(22, 16777215));
    frmPsgSplMappingHeaderLayout->addWidget(lblShowPsgSplMappingArrow);

    lblSplMappingPointSourceGroupsCaption = new QLabel(frmPsgSplMappingHeader);
    lblSplMappingPointSourceGroupsCaption->setObjectName(QStringLiteral("lblSplMappingPointSourceGroupsCaption"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        lblSplMappingPointSourceGroupsCaption->setSizePolicy(policy);
    }
    lblSplMappingPointSourceGroupsCaption->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmPsgSplMappingHeaderLayout->addWidget(lblSplMappingPointSourceGroupsCaption);

    // Holds the mapping diagram and, directly below, the row of options that act on it. Folding
    // the section means hiding this one frame, and the header stays.
    frmPointSourceSplMapping = new QFrame(frmPsgSplMapping);
    frmPointSourceSplMapping->setObjectName(QStringLiteral("frmPointSourceSplMapping"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPointSourceSplMapping->setSizePolicy(policy);
    }
    frmPointSourceSplMapping->setMinimumSize(QSize(200, 200));
    frmPointSourceSplMapping->setFrameShape(QFrame::NoFrame);
    frmPointSourceSplMapping->setFrameShadow(QFrame::Plain);
    frmPointSourceSplMapping->setFont(WeightedFont(frmPointSourceSplMapping->font(), false));
    frmPointSourceSplMappingLayout = new QVBoxLayout(frmPointSourceSplMapping);
    SetUpLayout(frmPointSourceSplMappingLayout, 0, {0, 0, 0, 0}, false);
    frmPsgSplMappingLayout->addWidget(frmPointSourceSplMapping);

    frmPointSourceMappingDiagram = new QFrame(frmPointSourceSplMapping);
    frmPointSourceMappingDiagram->setObjectName(QStringLiteral("frmPointSourceMappingDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPointSourceMappingDiagram->setSizePolicy(policy);
    }
    frmPointSourceMappingDiagram->setMinimumSize(QSize(200, 200));
    frmPointSourceMappingDiagram->setFrameShape(QFrame::NoFrame);
    frmPointSourceMappingDiagram->setFrameShadow(QFrame::Plain);
    frmPointSourceMappingDiagram->setFont(WeightedFont(frmPointSourceMappingDiagram->font(), false));
    frmPointSourceMappingDiagramLayout = new QGridLayout(frmPointSourceMappingDiagram);
    // The side margins of 40 return in the options row below. As both frames lie in the same
    // layout without margins, the row begins and ends in line with the diagram. Change one and the
    // other has to follow.
    SetUpLayout(frmPointSourceMappingDiagramLayout, 0, {40, 16, 40, 0}, false);
    frmPointSourceSplMappingLayout->addWidget(frmPointSourceMappingDiagram);

    frmPsgSplMappingSettings = new QFrame(frmPointSourceSplMapping);
    frmPsgSplMappingSettings->setObjectName(QStringLiteral("frmPsgSplMappingSettings"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmPsgSplMappingSettings->setSizePolicy(policy);
    }
    // An explicit minimum width replaces the one that the controls in the row add up to. It also
    // keeps the whole left column from getting narrower than 420 pixels.
    frmPsgSplMappingSettings->setMinimumSize(QSize(420, 26));
    frmPsgSplMappingSettings->setFrameShape(QFrame::NoFrame);
    frmPsgSplMappingSettings->setFrameShadow(QFrame::Plain);
    frmPsgSplMappingSettingsLayout = new QHBoxLayout(frmPsgSplMappingSettings);
    SetUpLayout(frmPsgSplMappingSettingsLayout, 3, {40, 6, 40, 6}, false);
    frmPointSourceSplMappingLayout->addWidget(frmPsgSplMappingSettings);

    // Groups the four view buttons without spacing, so they look like one control. The minimum
    // flag protects them when the window gets narrow: with at least 50 pixels each, the buttons
    // take 200 or more.
    frmPSGSplMappingViewPortOptions = new QFrame(frmPsgSplMappingSettings);
    frmPSGSplMappingViewPortOptions->setObjectName(QStringLiteral("frmPSGSplMappingViewPortOptions"));
    frmPSGSplMappingViewPortOptions->setFrameShape(QFrame::NoFrame);
    frmPSGSplMappingViewPortOptions->setFrameShadow(QFrame::Plain);
    frmPSGSplMappingViewPortOptionsLayout = new QHBoxLayout(frmPSGSplMappingViewPortOptions);
    SetUpLayout(frmPSGSplMappingViewPortOptionsLayout, 0, {0, 0, 0, 0}, true);
    frmPsgSplMappingSettingsLayout->addWidget(frmPSGSplMappingViewPortOptions);

    lblPSGSplMappingViewPort = new QLabel(frmPSGSplMappingViewPortOptions);
    lblPSGSplMappingViewPort->setObjectName(QStringLiteral("lblPSGSplMappingViewPort"));
    frmPSGSplMappingViewPortOptionsLayout->addWidget(lblPSGSplMappingViewPort);

    // The four view buttons are not checkable. A click is a single command to turn the view, and
    // no button stays pressed, so there is no state to keep in step when the user later turns the
    // view by other means.
    pbPsgMappingViewPortTop = new QPushButton(frmPSGSplMappingViewPortOptions);
    pbPsgMappingViewPortTop->setObjectName(QStringLiteral("pbPsgMappingViewPortTop"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgMappingViewPortTop->setSizePolicy(policy);
    }
    pbPsgMappingViewPortTop->setMinimumSize(QSize(50, 20));
    // Left, Middle and Right in the style names follow the place in the group: left for the first
    // button, middle for the two inner ones and right for the last. A button added at one end
    // takes over that name, and its neighbour has to become a middle one.
    pbPsgMappingViewPortTop->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionLeft"));
    frmPSGSplMappingViewPortOptionsLayout->addWidget(pbPsgMappingViewPortTop);

    pbPsgMappingViewPortEnd = new QPushButton(frmPSGSplMappingViewPortOptions);
    pbPsgMappingViewPortEnd->setObjectName(QStringLiteral("pbPsgMappingViewPortEnd"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgMappingViewPortEnd->setSizePolicy(policy);
    }
    pbPsgMappingViewPortEnd->setMinimumSize(QSize(50, 20));
    pbPsgMappingViewPortEnd->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionMiddle"));
    frmPSGSplMappingViewPortOptionsLayout->addWidget(pbPsgMappingViewPortEnd);

    pbPsgMappingViewPortSide = new QPushButton(frmPSGSplMappingViewPortOptions);
    pbPsgMappingViewPortSide->setObjectName(QStringLiteral("pbPsgMappingViewPortSide"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgMappingViewPortSide->setSizePolicy(policy);
    }
    pbPsgMappingViewPortSide->setMinimumSize(QSize(50, 20));
    pbPsgMappingViewPortSide->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionMiddle"));
    frmPSGSplMappingViewPortOptionsLayout->addWidget(pbPsgMappingViewPortSide);

    pbPsgMappingViewPortIso = new QPushButton(frmPSGSplMappingViewPortOptions);
    pbPsgMappingViewPortIso->setObjectName(QStringLiteral("pbPsgMappingViewPortIso"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgMappingViewPortIso->setSizePolicy(policy);
    }
    pbPsgMappingViewPortIso->setMinimumSize(QSize(50, 20));
    pbPsgMappingViewPortIso->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionRight"));
    frmPSGSplMappingViewPortOptionsLayout->addWidget(pbPsgMappingViewPortIso);

    // Expands, like the spacer behind the clear button. The three parts of the row (view buttons,
    // clear button, dispersion button) are spread apart by them, and the preferred width of 3
    // pixels matters only when space is tight.
    frmPsgSplMappingSettingsLayout->addItem(new QSpacerItem(3, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblClearPsgSplMapping = new QLabel(frmPsgSplMappingSettings);
    lblClearPsgSplMapping->setObjectName(QStringLiteral("lblClearPsgSplMapping"));
    frmPsgSplMappingSettingsLayout->addWidget(lblClearPsgSplMapping);

    // Not checkable: it triggers one action. The dispersion button at the end of the row, in
    // contrast, keeps its state.
    pbClearPsgSplMapping = new QPushButton(frmPsgSplMappingSettings);
    pbClearPsgSplMapping->setObjectName(QStringLiteral("pbClearPsgSplMapping"));
    pbClearPsgSplMapping->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOption"));
    frmPsgSplMappingSettingsLayout->addWidget(pbClearPsgSplMapping);

    frmPsgSplMappingSettingsLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblPsgSplDiagramVisibility = new QLabel(frmPsgSplMappingSettings);
    lblPsgSplDiagramVisibility->setObjectName(QStringLiteral("lblPsgSplDiagramVisibility"));
    frmPsgSplMappingSettingsLayout->addWidget(lblPsgSplDiagramVisibility);

    pbPsgShowDispersion = new QPushButton(frmPsgSplMappingSettings);
    pbPsgShowDispersion->setObjectName(QStringLiteral("pbPsgShowDispersion"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgShowDispersion->setSizePolicy(policy);
    }
    pbPsgShowDispersion->setMinimumSize(QSize(80, 20));
    pbPsgShowDispersion->setCheckable(true);
    // Matters when the form is inside a dialog, where push buttons can be triggered by the Enter
    // key. Switched off, pressing Enter in a field doesn't toggle the dispersion by accident.
    // Outside a dialog the setting has no effect.
    pbPsgShowDispersion->setAutoDefault(false);
    pbPsgShowDispersion->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOption"));
    frmPsgSplMappingSettingsLayout->addWidget(pbPsgShowDispersion);

    // Second section of the left column: a header with two switch buttons, and a stack with a page
    // for each of them.
    frmPsgProfileAndBalloon = new QFrame(frmPsgDiagrams);
    frmPsgProfileAndBalloon->setObjectName(QStringLiteral("frmPsgProfileAndBalloon"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmPsgProfileAndBalloon->setSizePolicy(policy);
    }
    frmPsgProfileAndBalloon->setMinimumSize(QSize(0, 26));
    frmPsgProfileAndBalloon->setFrameShape(QFrame::NoFrame);
    frmPsgProfileAndBalloon->setFrameShadow(QFrame::Plain);
    frmPsgProfileAndBalloonLayout = new QVBoxLayout(frmPsgProfileAndBalloon);
    // The 20 pixels at the top separate this section from the mapping above, in addition to the
    // spacing of the column. They are part of the frame, so they disappear together with the
    // section when it is hidden.
    SetUpLayout(frmPsgProfileAndBalloonLayout, 0, {0, 20, 0, 0}, false);
    frmPsgDiagramsLayout->addWidget(frmPsgProfileAndBalloon);

    frmPsgProfileAndBalloonHeader = new QFrame(frmPsgProfileAndBalloon);
    frmPsgProfileAndBalloonHeader->setObjectName(QStringLiteral("frmPsgProfileAndBalloonHeader"));
    frmPsgProfileAndBalloonHeader->setFrameShape(QFrame::NoFrame);
    frmPsgProfileAndBalloonHeader->setFrameShadow(QFrame::Plain);
    frmPsgProfileAndBalloonHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmPsgProfileAndBalloonHeaderLayout = new QHBoxLayout(frmPsgProfileAndBalloonHeader);
    SetUpLayout(frmPsgProfileAndBalloonHeaderLayout, 4, {6, 0, 6, 0}, false);
    frmPsgProfileAndBalloonLayout->addWidget(frmPsgProfileAndBalloonHeader);

    lblShowPsgProfileAndBalloonDiagramsArrow = new QLabel(frmPsgProfileAndBalloonHeader);
    lblShowPsgProfileAndBalloonDiagramsArrow->setObjectName(QStringLiteral("lblShowPsgProfileAndBalloonDiagramsArrow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        lblShowPsgProfileAndBalloonDiagramsArrow->setSizePolicy(policy);
    }
    lblShowPsgProfileAndBalloonDiagramsArrow->setMinimumSize(QSize(12, 0));
    lblShowPsgProfileAndBalloonDiagramsArrow->setMaximumSize(QSize(22, 16777215));
    frmPsgProfileAndBalloonHeaderLayout->addWidget(lblShowPsgProfileAndBalloonDiagramsArrow);

    frmPsgProfileAndBalloonButtons = new QFrame(frmPsgProfileAndBalloonHeader);
    frmPsgProfileAndBalloonButtons->setObjectName(QStringLiteral("frmPsgProfileAndBalloonButtons"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmPsgProfileAndBalloonButtons->setSizePolicy(policy);
    }
    frmPsgProfileAndBalloonButtons->setFrameShape(QFrame::NoFrame);
    frmPsgProfileAndBalloonButtons->setFrameShadow(QFrame::Plain);
    frmPsgProfileAndBalloonButtonsLayout = new QHBoxLayout(frmPsgProfileAndBalloonButtons);
    SetUpLayout(frmPsgProfileAndBalloonButtonsLayout, 0, {0, 0, 6, 0}, false);
    frmPsgProfileAndBalloonHeaderLayout->addWidget(frmPsgProfileAndBalloonButtons);

    pbPsgPofileDiagram = new QPushButton(frmPsgProfileAndBalloonButtons);
    pbPsgPofileDiagram->setObjectName(QStringLiteral("pbPsgPofileDiagram"));
    pbPsgPofileDiagram->setCheckable(true);
    // Starts pressed, in line with page 0 of stackedWidgetPsgProfileAndBalloon. As with the
    // buttons above the array view, nothing here makes the pair exclusive, so the click handlers
    // have to release the other button and change the page.
    pbPsgPofileDiagram->setChecked(true);
    pbPsgPofileDiagram->setFlat(true);
    pbPsgPofileDiagram->setProperty("customStyle", QStringLiteral("buttonKelvonSectionSwitch"));
    frmPsgProfileAndBalloonButtonsLayout->addWidget(pbPsgPofileDiagram);

    frame_9 = new QFrame(frmPsgProfileAndBalloonButtons);
    frame_9->setObjectName(QStringLiteral("frame_9"));
    frame_9->setFrameShape(QFrame::VLine);
    frame_9->setFrameShadow(QFrame::Plain);
    frame_9->setProperty("customStyle", QStringLiteral("lineKelvonDark"));
    frmPsgProfileAndBalloonButtonsLayout->addWidget(frame_9);

    pbPsgBalloonDiagram = new QPushButton(frmPsgProfileAndBalloonButtons);
    pbPsgBalloonDiagram->setObjectName(QStringLiteral("pbPsgBalloonDiagram"));
    pbPsgBalloonDiagram->setCheckable(true);
    pbPsgBalloonDiagram->setProperty("customStyle", QStringLiteral("buttonKelvonSectionSwitch"));
    frmPsgProfileAndBalloonButtonsLayout->addWidget(pbPsgBalloonDiagram);

    frame_10 = new QFrame(frmPsgProfileAndBalloonButtons);
    frame_10->setObjectName(QStringLiteral("frame_10"));
    frame_10->setFrameShape(QFrame::VLine);
    frame_10->setFrameShadow(QFrame::Plain);
    frame_10->setProperty("customStyle", QStringLiteral("lineKelvonDark"));
    frmPsgProfileAndBalloonButtonsLayout->addWidget(frame_10);

    // Takes up the rest of the header so that the arrow and the two buttons stay at the left.
    frmPsgProfileAndBalloonHeaderLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Page 0 holds the profile diagrams and page 1 the balloon, the same order as the buttons
    // above. The section's content style is set on the stack itself, so both pages lie on the same
    // background.
    stackedWidgetPsgProfileAndBalloon = new QStackedWidget(frmPsgProfileAndBalloon);
    stackedWidgetPsgProfileAndBalloon->setObjectName(QStringLiteral("stackedWidgetPsgProfileAndBalloon"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        stackedWidgetPsgProfileAndBalloon->setSizePolicy(policy);
    }
    stackedWidgetPsgProfileAndBalloon->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmPsgProfileAndBalloonLayout->addWidget(stackedWidgetPsgProfileAndBalloon);

    PsgProfileDiagrams = new QWidget(stackedWidgetPsgProfileAndBalloon);
    PsgProfileDiagrams->setObjectName(QStringLiteral("PsgProfileDiagrams"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        PsgProfileDiagrams->setSizePolicy(policy);
    }
    // SetUpLayout isn't called for this layout, so margins and spacing are the style's. Four items
    // follow from top to bottom: a caption, the aiming view, a caption and the direct sound view.
    PsgProfileDiagramsLayout = new QVBoxLayout(PsgProfileDiagrams);
    stackedWidgetPsgProfileAndBalloon->addWidget(PsgProfileDiagrams);

    labelPointSourceAiming = new QLabel(PsgProfileDiagrams);
    labelPointSourceAiming->setObjectName(QStringLiteral("labelPointSourceAiming"));
    labelPointSourceAiming->setMinimumSize(QSize(0, 26));
    labelPointSourceAiming->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelPointSourceAiming->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    PsgProfileDiagramsLayout->addWidget(labelPointSourceAiming);

    frmPointSourceAimingViewWidget = new QFrame(PsgProfileDiagrams);
    frmPointSourceAimingViewWidget->setObjectName(QStringLiteral("frmPointSourceAimingViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPointSourceAimingViewWidget->setSizePolicy(policy);
    }
    // A minimum width of 0 counts as not set, so the view puts no lower limit on the width of the
    // column; just the height is secured. The direct sound view below gets 150 pixels instead of
    // 120.
    frmPointSourceAimingViewWidget->setMinimumSize(QSize(0, 120));
    frmPointSourceAimingViewWidget->setFrameShape(QFrame::NoFrame);
    frmPointSourceAimingViewWidget->setFrameShadow(QFrame::Plain);
    frmPointSourceAimingViewWidgetLayout = new QVBoxLayout(frmPointSourceAimingViewWidget);
    // No margins here, in contrast to the views of the main array page. The margins around both
    // diagrams come from the layout of the page, and so the diagrams line up with their captions.
    SetUpLayout(frmPointSourceAimingViewWidgetLayout, -1, {0, 0, 0, 0}, false);
    PsgProfileDiagramsLayout->addWidget(frmPointSourceAimingViewWidget);

    labelPointSourceDSL = new QLabel(PsgProfileDiagrams);
    labelPointSourceDSL->setObjectName(QStringLiteral("labelPointSourceDSL"));
    labelPointSourceDSL->setMinimumSize(QSize(0, 26));
    labelPointSourceDSL->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelPointSourceDSL->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    PsgProfileDiagramsLayout->addWidget(labelPointSourceDSL);

    frmPointSourceAcousticViewWidget = new QFrame(PsgProfileDiagrams);
    frmPointSourceAcousticViewWidget->setObjectName(QStringLiteral("frmPointSourceAcousticViewWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPointSourceAcousticViewWidget->setSizePolicy(policy);
    }
    frmPointSourceAcousticViewWidget->setMinimumSize(QSize(0, 150));
    frmPointSourceAcousticViewWidget->setFrameShape(QFrame::NoFrame);
    frmPointSourceAcousticViewWidget->setFrameShadow(QFrame::Plain);
    frmPointSourceAcousticViewWidgetLayout = new QVBoxLayout(frmPointSourceAcousticViewWidget);
    SetUpLayout(frmPointSourceAcousticViewWidgetLayout, -1, {0, 0, 0, 0}, false);
    PsgProfileDiagramsLayout->addWidget(frmPointSourceAcousticViewWidget);

    PsgBalloonDiagram = new QWidget(stackedWidgetPsgProfileAndBalloon);
    PsgBalloonDiagram->setObjectName(QStringLiteral("PsgBalloonDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        PsgBalloonDiagram->setSizePolicy(policy);
    }
    PsgBalloonDiagramLayout = new QVBoxLayout(PsgBalloonDiagram);
    PsgBalloonDiagramGridLayout = new QGridLayout();
    // The grid has no parent at this point, so its current margins read as 0. For the two sides
    // given as -1 the helper thus writes 0, and {0, -1, 0, -1} becomes 0 on all sides. The visible
    // border comes from PsgBalloonDiagramLayout around it.
    SetUpLayout(PsgBalloonDiagramGridLayout, -1, {0, -1, 0, -1}, false);
    // Joins the grid to the page's layout before widgets are put into it. From here on the grid
    // belongs to PsgBalloonDiagram, the same widget that is the parent of the label and the frame
    // added below.
    PsgBalloonDiagramLayout->addLayout(PsgBalloonDiagramGridLayout);
    stackedWidgetPsgProfileAndBalloon->addWidget(PsgBalloonDiagram);

    lblArrays_Balloon_LoudspeakerName = new QLabel(PsgBalloonDiagram);
    lblArrays_Balloon_LoudspeakerName->setObjectName(QStringLiteral("lblArrays_Balloon_LoudspeakerName"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        lblArrays_Balloon_LoudspeakerName->setSizePolicy(policy);
    }
    lblArrays_Balloon_LoudspeakerName->setMinimumSize(QSize(120, 26));
    lblArrays_Balloon_LoudspeakerName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblArrays_Balloon_LoudspeakerName->setMargin(6);
    lblArrays_Balloon_LoudspeakerName->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    // The name runs across three columns in row 0, while the balloon sits in row 1, column 1.
    // Columns 0 and 2 have no widget of their own and serve as side strips next to the balloon.
    PsgBalloonDiagramGridLayout->addWidget(lblArrays_Balloon_LoudspeakerName, 0, 0, 1, 3);

    frmPointSourceBalloonDiagram = new QFrame(PsgBalloonDiagram);
    frmPointSourceBalloonDiagram->setObjectName(QStringLiteral("frmPointSourceBalloonDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPointSourceBalloonDiagram->setSizePolicy(policy);
    }
    frmPointSourceBalloonDiagram->setFrameShape(QFrame::NoFrame);
    frmPointSourceBalloonDiagram->setFrameShadow(QFrame::Plain);
    // An empty grid again, meant for the widget that draws the balloon. Without margins and
    // spacing it will fill the frame completely.
    frmPointSourceBalloonDiagramLayout = new QGridLayout(frmPointSourceBalloonDiagram);
    SetUpLayout(frmPointSourceBalloonDiagramLayout, 0, {0, 0, 0, 0}, false);
    PsgBalloonDiagramGridLayout->addWidget(frmPointSourceBalloonDiagram, 1, 1, 1, 1);

    // First section of the settings column. It stacks a header, a line, the scale itself and the
    // buttons that change it, 3 pixels apart.
    frmPsgColorScale = new QFrame(frmPsgSignalSettings);
    frmPsgColorScale->setObjectName(QStringLiteral("frmPsgColorScale"));
    frmPsgColorScale->setMinimumSize(QSize(100, 100));
    frmPsgColorScale->setFrameShape(QFrame::NoFrame);
    frmPsgColorScale->setFrameShadow(QFrame::Plain);
    frmPsgColorScaleLayout = new QVBoxLayout(frmPsgColorScale);
    SetUpLayout(frmPsgColorScaleLayout, 3, {0, 0, 0, 0}, false);
    frmPsgSignalSettingsLayout->addWidget(frmPsgColorScale);

    frmPsgColorScaleHeader = new QFrame(frmPsgColorScale);
    frmPsgColorScaleHeader->setObjectName(QStringLiteral("frmPsgColorScaleHeader"));
    frmPsgColorScaleHeader->setMinimumSize(QSize(0, 26));
    frmPsgColorScaleHeader->setFrameShape(QFrame::NoFrame);
    frmPsgColorScaleHeader->setFrameShadow(QFrame::Plain);
    frmPsgColorScaleHeaderLayout = new QHBoxLayout(frmPsgColorScaleHeader);
    SetUpLayout(frmPsgColorScaleHeaderLayout, 0, {6, 0, 0, 0}, false);
    frmPsgColorScaleLayout->addWidget(frmPsgColorScaleHeader);

    lblPsgColorScaleHeader = new QLabel(frmPsgColorScaleHeader);
    lblPsgColorScaleHeader->setObjectName(QStringLiteral("lblPsgColorScaleHeader"));
    lblPsgColorScaleHeader->setMinimumSize(QSize(120, 26));
    // With -1 the label works out its indent by itself, which is 0 for a label without a frame.
    // The text then starts at the 6 pixel margin of the layout. Section captions further down sit
    // in layouts without a side margin and use an indent of 6 instead, so they start on the same
    // line.
    lblPsgColorScaleHeader->setIndent(-1);
    lblPsgColorScaleHeader->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblPsgColorScaleHeader->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmPsgColorScaleHeaderLayout->addWidget(lblPsgColorScaleHeader);

    hLine16 = new QFrame(frmPsgColorScale);
    hLine16->setObjectName(QStringLiteral("hLine16"));
    hLine16->setFrameShape(QFrame::HLine);
    hLine16->setFrameShadow(QFrame::Plain);
    hLine16->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgColorScaleLayout->addWidget(hLine16);

    frmPointSourceColorWidget = new QFrame(frmPsgColorScale);
    frmPointSourceColorWidget->setObjectName(QStringLiteral("frmPointSourceColorWidget"));
    {
        // Takes the spare height of the section, so the scale grows with the window while header
        // and buttons keep their size. The minimum of 150 pixels below keeps its steps readable.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        frmPointSourceColorWidget->setSizePolicy(policy);
    }
    frmPointSourceColorWidget->setMinimumSize(QSize(0, 150));
    frmPointSourceColorWidget->setFrameShape(QFrame::NoFrame);
    frmPointSourceColorWidget->setFrameShadow(QFrame::Plain);
    frmPointSourceColorWidgetLayout = new QVBoxLayout(frmPointSourceColorWidget);
    SetUpLayout(frmPointSourceColorWidgetLayout, -1, {0, 0, 0, 0}, false);
    frmPsgColorScaleLayout->addWidget(frmPointSourceColorWidget);

    // Holds two rows: the buttons, and the label "dB per division" that explains two of them. One
    // frame around both lets them be hidden as a unit.
    frmColorScaleSettings = new QFrame(frmPsgColorScale);
    frmColorScaleSettings->setObjectName(QStringLiteral("frmColorScaleSettings"));
    frmColorScaleSettings->setMinimumSize(QSize(0, 20));
    frmColorScaleSettings->setFrameShape(QFrame::NoFrame);
    frmColorScaleSettings->setFrameShadow(QFrame::Plain);
    frmColorScaleSettingsLayout = new QVBoxLayout(frmColorScaleSettings);
    SetUpLayout(frmColorScaleSettingsLayout, 3, {0, 0, 0, 0}, false);
    frmPsgColorScaleLayout->addWidget(frmColorScaleSettings);

    frmPsgColorScaleButtons = new QFrame(frmColorScaleSettings);
    frmPsgColorScaleButtons->setObjectName(QStringLiteral("frmPsgColorScaleButtons"));
    frmPsgColorScaleButtons->setFrameShape(QFrame::NoFrame);
    frmPsgColorScaleButtons->setFrameShadow(QFrame::Plain);
    frmPsgColorScaleButtonsLayout = new QHBoxLayout(frmPsgColorScaleButtons);
    SetUpLayout(frmPsgColorScaleButtonsLayout, 0, {0, 0, 0, 0}, false);
    frmColorScaleSettingsLayout->addWidget(frmPsgColorScaleButtons);

    // The row reads: spacer, minus and plus pair, a fixed gap of 6 pixels, the pair for 3 and 6
    // dB, spacer. The spacers at both ends expand, so the buttons keep together between them.
    frmPsgColorScaleButtonsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frmPsgColorScaleIncDecButtons = new QFrame(frmPsgColorScaleButtons);
    frmPsgColorScaleIncDecButtons->setObjectName(QStringLiteral("frmPsgColorScaleIncDecButtons"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmPsgColorScaleIncDecButtons->setSizePolicy(policy);
    }
    frmPsgColorScaleIncDecButtons->setFrameShape(QFrame::NoFrame);
    frmPsgColorScaleIncDecButtons->setFrameShadow(QFrame::Plain);
    frmPsgColorScaleIncDecButtonsLayout = new QHBoxLayout(frmPsgColorScaleIncDecButtons);
    SetUpLayout(frmPsgColorScaleIncDecButtonsLayout, 0, {0, 0, 0, 0}, false);
    frmPsgColorScaleButtonsLayout->addWidget(frmPsgColorScaleIncDecButtons);

    pbPsgMappingColorDec = new PushButtonTrevalo(frmPsgColorScaleIncDecButtons);
    pbPsgMappingColorDec->setObjectName(QStringLiteral("pbPsgMappingColorDec"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbPsgMappingColorDec->setSizePolicy(policy);
    }
    pbPsgMappingColorDec->setMinimumSize(QSize(28, 24));
    // The colour buttons don't take the keyboard focus, neither by a click nor by the tab key. A
    // field that is being edited keeps the focus while the scale is shifted. This is also why they
    // are missing from the tab chain at the end of the function.
    pbPsgMappingColorDec->setFocusPolicy(Qt::NoFocus);
    // Holding the button shifts the scale step after step. The handler has to limit the range
    // itself, as the button knows nothing of it.
    pbPsgMappingColorDec->setAutoRepeat(true);
    pbPsgMappingColorDec->setProperty("customStyle", QStringLiteral("buttonKelvonPairDec"));
    frmPsgColorScaleIncDecButtonsLayout->addWidget(pbPsgMappingColorDec);

    pbPsgMappingColorInc = new PushButtonTrevalo(frmPsgColorScaleIncDecButtons);
    pbPsgMappingColorInc->setObjectName(QStringLiteral("pbPsgMappingColorInc"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbPsgMappingColorInc->setSizePolicy(policy);
    }
    pbPsgMappingColorInc->setMinimumSize(QSize(28, 24));
    pbPsgMappingColorInc->setFocusPolicy(Qt::NoFocus);
    pbPsgMappingColorInc->setAutoRepeat(true);
    pbPsgMappingColorInc->setProperty("customStyle", QStringLiteral("buttonKelvonPairInc"));
    frmPsgColorScaleIncDecButtonsLayout->addWidget(pbPsgMappingColorInc);

    // Fixed at 6 pixels, so the two pairs stay apart by the same distance in a wide and in a
    // narrow column.
    frmPsgColorScaleButtonsLayout->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    frmDbButtons = new QFrame(frmPsgColorScaleButtons);
    frmDbButtons->setObjectName(QStringLiteral("frmDbButtons"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmDbButtons->setSizePolicy(policy);
    }
    frmDbButtons->setFrameShape(QFrame::NoFrame);
    frmDbButtons->setFrameShadow(QFrame::Plain);
    frmDbButtonsLayout = new QHBoxLayout(frmDbButtons);
    SetUpLayout(frmDbButtonsLayout, 0, {0, 0, 0, 0}, false);
    frmPsgColorScaleButtonsLayout->addWidget(frmDbButtons);

    pbPsg3DbPerDivision = new QPushButton(frmDbButtons);
    pbPsg3DbPerDivision->setObjectName(QStringLiteral("pbPsg3DbPerDivision"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbPsg3DbPerDivision->setSizePolicy(policy);
    }
    pbPsg3DbPerDivision->setMinimumSize(QSize(28, 24));
    // Both division buttons are checkable, but the form doesn't tie them to each other. A click on
    // this one leaves the 6 dB button pressed until code releases it.
    pbPsg3DbPerDivision->setCheckable(true);
    pbPsg3DbPerDivision->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionLeft"));
    frmDbButtonsLayout->addWidget(pbPsg3DbPerDivision);

    pbPsg6DbPerDivision = new QPushButton(frmDbButtons);
    pbPsg6DbPerDivision->setObjectName(QStringLiteral("pbPsg6DbPerDivision"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbPsg6DbPerDivision->setSizePolicy(policy);
    }
    pbPsg6DbPerDivision->setMinimumSize(QSize(28, 24));
    pbPsg6DbPerDivision->setCheckable(true);
    // 6 dB per division is the starting choice and agrees with the caption "SPL mapping / 6 dB per
    // division" that retranslateUi gives the section. Code that switches to 3 dB has to change the
    // caption as well. As slots are connected later, this call doesn't trigger a slot connected by
    // name.
    pbPsg6DbPerDivision->setChecked(true);
    // The caption is set once here, and retranslateUi leaves this button alone, so it shows "6" in
    // whatever language is loaded. The button for 3 gets its text in retranslateUi.
    pbPsg6DbPerDivision->setText(QStringLiteral("6"));
    pbPsg6DbPerDivision->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionRight"));
    frmDbButtonsLayout->addWidget(pbPsg6DbPerDivision);

    frmPsgColorScaleButtonsLayout->addItem(new QSpacerItem(38, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frmDbLabel = new QFrame(frmColorScaleSettings);
    frmDbLabel->setObjectName(QStringLiteral("frmDbLabel"));
    frmDbLabel->setMinimumSize(QSize(0, 30));
    frmDbLabel->setFrameShape(QFrame::NoFrame);
    frmDbLabel->setFrameShadow(QFrame::Plain);
    frmDbLabelLayout = new QHBoxLayout(frmDbLabel);
    SetUpLayout(frmDbLabelLayout, 0, {0, 0, 0, 6}, false);
    frmColorScaleSettingsLayout->addWidget(frmDbLabel);

    // The wide spacer in front expands and the one behind the label is fixed at 40 pixels.
    // Together they move the label to the right, below the pair of division buttons it refers to.
    frmDbLabelLayout->addItem(new QSpacerItem(146, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblDbPerDivision = new QLabel(frmDbLabel);
    lblDbPerDivision->setObjectName(QStringLiteral("lblDbPerDivision"));
    lblDbPerDivision->setMinimumSize(QSize(100, 0));
    lblDbPerDivision->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmDbLabelLayout->addWidget(lblDbPerDivision);

    frmDbLabelLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    frmPsgSignalSelection = new QFrame(frmPsgSignalSettings);
    frmPsgSignalSelection->setObjectName(QStringLiteral("frmPsgSignalSelection"));
    frmPsgSignalSelection->setFrameShape(QFrame::NoFrame);
    frmPsgSignalSelection->setFrameShadow(QFrame::Plain);
    frmPsgSignalSelectionLayout = new QVBoxLayout(frmPsgSignalSelection);
    // A spacing of 1 keeps rows and lines close together, and 20 pixels at the top set the section
    // apart from the colour scale. The calculation section below uses the same values, so the
    // settings column has an even rhythm.
    SetUpLayout(frmPsgSignalSelectionLayout, 1, {0, 20, 0, 0}, false);
    frmPsgSignalSettingsLayout->addWidget(frmPsgSignalSelection);

    lblSourcesTab_PointSourcesSignalSectionCaption = new QLabel(frmPsgSignalSelection);
    lblSourcesTab_PointSourcesSignalSectionCaption->setObjectName(
        QStringLiteral("lblSourcesTab_PointSourcesSignalSectionCaption"));
    // The layout has no side margin, so that the lines reach the edges. The indent moves just the
    // text in by 6 pixels, to the place where the captions of the rows below begin.
    lblSourcesTab_PointSourcesSignalSectionCaption->setIndent(6);
    lblSourcesTab_PointSourcesSignalSectionCaption->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmPsgSignalSelectionLayout->addWidget(lblSourcesTab_PointSourcesSignalSectionCaption);

    horLine1 = new QFrame(frmPsgSignalSelection);
    horLine1->setObjectName(QStringLiteral("horLine1"));
    horLine1->setFrameShape(QFrame::HLine);
    horLine1->setFrameShadow(QFrame::Plain);
    horLine1->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgSignalSelectionLayout->addWidget(horLine1);

    frmPsgSignalLevel = new QFrame(frmPsgSignalSelection);
    frmPsgSignalLevel->setObjectName(QStringLiteral("frmPsgSignalLevel"));
    frmPsgSignalLevel->setFrameShape(QFrame::NoFrame);
    frmPsgSignalLevel->setFrameShadow(QFrame::Plain);
    frmPsgSignalLevelLayout = new QHBoxLayout(frmPsgSignalLevel);
    SetUpLayout(frmPsgSignalLevelLayout, 0, {6, 0, 6, 0}, false);
    frmPsgSignalSelectionLayout->addWidget(frmPsgSignalLevel);

    lblSourcesTab_PointSourcesSignalLevelCaption = new QLabel(frmPsgSignalLevel);
    lblSourcesTab_PointSourcesSignalLevelCaption->setObjectName(
        QStringLiteral("lblSourcesTab_PointSourcesSignalLevelCaption"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        lblSourcesTab_PointSourcesSignalLevelCaption->setSizePolicy(policy);
    }
    // The captions for level, frequency and weighting share a minimum of 72 pixels and the same
    // expanding policy. Keep the three alike so that the controls behind them form a column.
    lblSourcesTab_PointSourcesSignalLevelCaption->setMinimumSize(QSize(72, 0));
    lblSourcesTab_PointSourcesSignalLevelCaption->setIndent(-1);
    lblSourcesTab_PointSourcesSignalLevelCaption->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPsgSignalLevelLayout->addWidget(lblSourcesTab_PointSourcesSignalLevelCaption);

    frmPsgSignalLevelSpinbox = new QFrame(frmPsgSignalLevel);
    frmPsgSignalLevelSpinbox->setObjectName(QStringLiteral("frmPsgSignalLevelSpinbox"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmPsgSignalLevelSpinbox->setSizePolicy(policy);
    }
    frmPsgSignalLevelSpinbox->setFrameShape(QFrame::NoFrame);
    frmPsgSignalLevelSpinbox->setFrameShadow(QFrame::Plain);
    frmPsgSignalLevelSpinboxLayout = new QHBoxLayout(frmPsgSignalLevelSpinbox);
    // No spacing between the field and the two buttons, so that they read as one control. The row
    // around it has no spacing either; the gap to the caption comes from the caption's own width.
    SetUpLayout(frmPsgSignalLevelSpinboxLayout, 0, {0, 0, 0, 0}, false);
    frmPsgSignalLevelLayout->addWidget(frmPsgSignalLevelSpinbox);

    // Level of the point source group, with the text "0.0" at the start. It can be typed into, as
    // it isn't read only, and it shows the arrow cursor like the field on the main array page.
    // Whoever reads it has to check the number.
    edSourcesTab_PointSourcesSignalLevel = new QLineEdit(frmPsgSignalLevelSpinbox);
    edSourcesTab_PointSourcesSignalLevel->setObjectName(QStringLiteral("edSourcesTab_PointSourcesSignalLevel"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        edSourcesTab_PointSourcesSignalLevel->setSizePolicy(policy);
    }
    edSourcesTab_PointSourcesSignalLevel->setMinimumSize(QSize(112, 20));
    edSourcesTab_PointSourcesSignalLevel->setCursor(QCursor(Qt::ArrowCursor));
    edSourcesTab_PointSourcesSignalLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edSourcesTab_PointSourcesSignalLevel->setProperty("customStyle", QStringLiteral("lineEditKelvonSpinbox"));
    frmPsgSignalLevelSpinboxLayout->addWidget(edSourcesTab_PointSourcesSignalLevel);

    pbPsgSignalLevelDec = new PushButtonTrevalo(frmPsgSignalLevelSpinbox);
    pbPsgSignalLevelDec->setObjectName(QStringLiteral("pbPsgSignalLevelDec"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgSignalLevelDec->setSizePolicy(policy);
    }
    pbPsgSignalLevelDec->setMinimumSize(QSize(20, 20));
    // Repeats while held, as on the main array page. The level buttons on the sub array page do
    // not.
    pbPsgSignalLevelDec->setAutoRepeat(true);
    pbPsgSignalLevelDec->setFlat(false);
    pbPsgSignalLevelDec->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxDec"));
    frmPsgSignalLevelSpinboxLayout->addWidget(pbPsgSignalLevelDec);

    pbPsgSignalLevelInc = new PushButtonTrevalo(frmPsgSignalLevelSpinbox);
    pbPsgSignalLevelInc->setObjectName(QStringLiteral("pbPsgSignalLevelInc"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbPsgSignalLevelInc->setSizePolicy(policy);
    }
    pbPsgSignalLevelInc->setMinimumSize(QSize(20, 20));
    pbPsgSignalLevelInc->setAutoRepeat(true);
    pbPsgSignalLevelInc->setFlat(false);
    pbPsgSignalLevelInc->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxInc"));
    frmPsgSignalLevelSpinboxLayout->addWidget(pbPsgSignalLevelInc);

    frame = new QFrame(frmPsgSignalSelection);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Plain);
    frame->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgSignalSelectionLayout->addWidget(frame);

    // Row for the frequency, with margins of 6 at the sides like the rows for level and weighting
    // around it.
    frmPsgSignalFrequency = new QFrame(frmPsgSignalSelection);
    frmPsgSignalFrequency->setObjectName(QStringLiteral("frmPsgSignalFrequency"));
    frmPsgSignalFrequency->setFrameShape(QFrame::NoFrame);
    frmPsgSignalFrequency->setFrameShadow(QFrame::Plain);
    frmPsgSignalFrequencyLayout = new QHBoxLayout(frmPsgSignalFrequency);
    SetUpLayout(frmPsgSignalFrequencyLayout, 0, {6, 0, 6, 0}, false);
    frmPsgSignalSelectionLayout->addWidget(frmPsgSignalFrequency);

    lblSourcesTab_PointSourcesSignalFrequencyCaption = new QLabel(frmPsgSignalFrequency);
    lblSourcesTab_PointSourcesSignalFrequencyCaption->setObjectName(
        QStringLiteral("lblSourcesTab_PointSourcesSignalFrequencyCaption"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        lblSourcesTab_PointSourcesSignalFrequencyCaption->setSizePolicy(policy);
    }
    lblSourcesTab_PointSourcesSignalFrequencyCaption->setMinimumSize(QSize(72, 0));
    lblSourcesTab_PointSourcesSignalFrequencyCaption->setIndent(-1);
    lblSourcesTab_PointSourcesSignalFrequencyCaption->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPsgSignalFrequencyLayout->addWidget(lblSourcesTab_PointSourcesSignalFrequencyCaption);

    // The form adds no frequencies to this box, whereas the one on the sub array page has a fixed
    // list of seven. It has to be filled before the selection can be used.
    cbxSourcesTab_PointSourcesSignalFrequency = new ComboBox(frmPsgSignalFrequency);
    cbxSourcesTab_PointSourcesSignalFrequency->setObjectName(
        QStringLiteral("cbxSourcesTab_PointSourcesSignalFrequency"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        cbxSourcesTab_PointSourcesSignalFrequency->setSizePolicy(policy);
    }
    cbxSourcesTab_PointSourcesSignalFrequency->setMinimumSize(QSize(165, 20));
    cbxSourcesTab_PointSourcesSignalFrequency->setMaximumSize(QSize(120, 16777215));
    cbxSourcesTab_PointSourcesSignalFrequency->setEditable(false);
    cbxSourcesTab_PointSourcesSignalFrequency->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmPsgSignalFrequencyLayout->addWidget(cbxSourcesTab_PointSourcesSignalFrequency);

    frame_3 = new QFrame(frmPsgSignalSelection);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setFrameShape(QFrame::HLine);
    frame_3->setFrameShadow(QFrame::Plain);
    frame_3->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgSignalSelectionLayout->addWidget(frame_3);

    frmPsgSignalWeighting = new QFrame(frmPsgSignalSelection);
    frmPsgSignalWeighting->setObjectName(QStringLiteral("frmPsgSignalWeighting"));
    frmPsgSignalWeighting->setFrameShape(QFrame::NoFrame);
    frmPsgSignalWeighting->setFrameShadow(QFrame::Plain);
    frmPsgSignalWeightingLayout = new QHBoxLayout(frmPsgSignalWeighting);
    SetUpLayout(frmPsgSignalWeightingLayout, 0, {6, 0, 6, 0}, false);
    frmPsgSignalSelectionLayout->addWidget(frmPsgSignalWeighting);

    lblSourcesTab_PointSourcesSignalLevelWeightingCaption = new QLabel(frmPsgSignalWeighting);
    lblSourcesTab_PointSourcesSignalLevelWeightingCaption->setObjectName(
        QStringLiteral("lblSourcesTab_PointSourcesSignalLevelWeightingCaption"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        lblSourcesTab_PointSourcesSignalLevelWeightingCaption->setSizePolicy(policy);
    }
    lblSourcesTab_PointSourcesSignalLevelWeightingCaption->setMinimumSize(QSize(72, 0));
    lblSourcesTab_PointSourcesSignalLevelWeightingCaption->setIndent(-1);
    lblSourcesTab_PointSourcesSignalLevelWeightingCaption->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPsgSignalWeightingLayout->addWidget(lblSourcesTab_PointSourcesSignalLevelWeightingCaption);

    cbxSourcesTab_PointSourcesSignalLevelWeighting = new ComboBox(frmPsgSignalWeighting);
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setObjectName(
        QStringLiteral("cbxSourcesTab_PointSourcesSignalLevelWeighting"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        cbxSourcesTab_PointSourcesSignalLevelWeighting->setSizePolicy(policy);
    }
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setMinimumSize(QSize(165, 20));
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setMaximumSize(QSize(120, 16777215));
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setEditable(false);
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    // Same three entries and same order as the weighting box on the main array page, and texts
    // from the same source strings. If an entry is added, the count here, the texts in
    // retranslateUi and the other box have to go together.
    AddEmptyItems(cbxSourcesTab_PointSourcesSignalLevelWeighting, 3);
    frmPsgSignalWeightingLayout->addWidget(cbxSourcesTab_PointSourcesSignalLevelWeighting);

    frame_5 = new QFrame(frmPsgSignalSelection);
    frame_5->setObjectName(QStringLiteral("frame_5"));
    frame_5->setFrameShape(QFrame::HLine);
    frame_5->setFrameShadow(QFrame::Plain);
    frame_5->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgSignalSelectionLayout->addWidget(frame_5);

    // Wraps a single button, so that it gets the side margins of 6 that the other rows have while
    // the line below still runs from edge to edge.
    frmPsgInterferencesButton = new QFrame(frmPsgSignalSelection);
    frmPsgInterferencesButton->setObjectName(QStringLiteral("frmPsgInterferencesButton"));
    frmPsgInterferencesButton->setFrameShape(QFrame::NoFrame);
    frmPsgInterferencesButton->setFrameShadow(QFrame::Plain);
    frmPsgInterferencesButtonLayout = new QHBoxLayout(frmPsgInterferencesButton);
    SetUpLayout(frmPsgInterferencesButtonLayout, 0, {6, 0, 6, 0}, false);
    frmPsgSignalSelectionLayout->addWidget(frmPsgInterferencesButton);

    pbSourcesTab_PointSourcesSignalShowInterferences = new QPushButton(frmPsgInterferencesButton);
    pbSourcesTab_PointSourcesSignalShowInterferences->setObjectName(
        QStringLiteral("pbSourcesTab_PointSourcesSignalShowInterferences"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        pbSourcesTab_PointSourcesSignalShowInterferences->setSizePolicy(policy);
    }
    pbSourcesTab_PointSourcesSignalShowInterferences->setMinimumSize(QSize(160, 20));
    // Stays pressed to show that interferences are switched on. The limit of 163 Hz appears in the
    // button's text only; nothing in the form enables or disables the button according to the
    // chosen frequency.
    pbSourcesTab_PointSourcesSignalShowInterferences->setCheckable(true);
    pbSourcesTab_PointSourcesSignalShowInterferences->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    frmPsgInterferencesButtonLayout->addWidget(pbSourcesTab_PointSourcesSignalShowInterferences);

    frame_6 = new QFrame(frmPsgSignalSelection);
    frame_6->setObjectName(QStringLiteral("frame_6"));
    frame_6->setFrameShape(QFrame::HLine);
    frame_6->setFrameShadow(QFrame::Plain);
    frame_6->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgSignalSelectionLayout->addWidget(frame_6);

    // Last section of the settings column: the highest SPL, a progress bar, and the buttons that
    // start the calculation. Each of the three rows is followed by a line.
    frmPsgCalculation = new QFrame(frmPsgSignalSettings);
    frmPsgCalculation->setObjectName(QStringLiteral("frmPsgCalculation"));
    frmPsgCalculation->setFrameShape(QFrame::NoFrame);
    frmPsgCalculation->setFrameShadow(QFrame::Plain);
    frmPsgCalculationLayout = new QVBoxLayout(frmPsgCalculation);
    SetUpLayout(frmPsgCalculationLayout, 1, {0, 20, 0, 0}, false);
    frmPsgSignalSettingsLayout->addWidget(frmPsgCalculation);

    lblSourcesTab_PointSourcesSplSectionCaption = new QLabel(frmPsgCalculation);
    lblSourcesTab_PointSourcesSplSectionCaption->setObjectName(
        QStringLiteral("lblSourcesTab_PointSourcesSplSectionCaption"));
    lblSourcesTab_PointSourcesSplSectionCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSourcesTab_PointSourcesSplSectionCaption->setIndent(6);
    lblSourcesTab_PointSourcesSplSectionCaption->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmPsgCalculationLayout->addWidget(lblSourcesTab_PointSourcesSplSectionCaption);

    frame_2 = new QFrame(frmPsgCalculation);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setMinimumSize(QSize(16, 1));
    frame_2->setFrameShape(QFrame::HLine);
    frame_2->setFrameShadow(QFrame::Plain);
    frame_2->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgCalculationLayout->addWidget(frame_2);

    frmPsgCalculationHighestSpl = new QFrame(frmPsgCalculation);
    frmPsgCalculationHighestSpl->setObjectName(QStringLiteral("frmPsgCalculationHighestSpl"));
    frmPsgCalculationHighestSpl->setFrameShape(QFrame::NoFrame);
    frmPsgCalculationHighestSpl->setFrameShadow(QFrame::Plain);
    frmPsgCalculationHighestSplLayout = new QHBoxLayout(frmPsgCalculationHighestSpl);
    // One pixel above and below keeps the value clear of the lines. The rows with the progress bar
    // and the buttons do without it.
    SetUpLayout(frmPsgCalculationHighestSplLayout, 0, {6, 1, 6, 1}, false);
    frmPsgCalculationLayout->addWidget(frmPsgCalculationHighestSpl);

    lblSourcesTab_PointSourcesHighestSplCaption = new QLabel(frmPsgCalculationHighestSpl);
    lblSourcesTab_PointSourcesHighestSplCaption->setObjectName(
        QStringLiteral("lblSourcesTab_PointSourcesHighestSplCaption"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        lblSourcesTab_PointSourcesHighestSplCaption->setSizePolicy(policy);
    }
    lblSourcesTab_PointSourcesHighestSplCaption->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmPsgCalculationHighestSplLayout->addWidget(lblSourcesTab_PointSourcesHighestSplCaption);

    // Shows "--- dB" after setup. The result is written here by the program, which also has to
    // bring back the dashes if an old value no longer applies.
    lblPointSourcesHighestSpl = new QLabel(frmPsgCalculationHighestSpl);
    lblPointSourcesHighestSpl->setObjectName(QStringLiteral("lblPointSourcesHighestSpl"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        lblPointSourcesHighestSpl->setSizePolicy(policy);
    }
    lblPointSourcesHighestSpl->setMinimumSize(QSize(160, 20));
    lblPointSourcesHighestSpl->setMaximumSize(QSize(50, 16777215));
    lblPointSourcesHighestSpl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPointSourcesHighestSpl->setProperty("customStyle", QStringLiteral("labelKelvonDarkReadOnly"));
    frmPsgCalculationHighestSplLayout->addWidget(lblPointSourcesHighestSpl);

    frame_4 = new QFrame(frmPsgCalculation);
    frame_4->setObjectName(QStringLiteral("frame_4"));
    frame_4->setFrameShape(QFrame::HLine);
    frame_4->setFrameShadow(QFrame::Plain);
    frame_4->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgCalculationLayout->addWidget(frame_4);

    frmPsgCalculationProgress = new QFrame(frmPsgCalculation);
    frmPsgCalculationProgress->setObjectName(QStringLiteral("frmPsgCalculationProgress"));
    frmPsgCalculationProgress->setFrameShape(QFrame::NoFrame);
    frmPsgCalculationProgress->setFrameShadow(QFrame::Plain);
    frmPsgCalculationProgressLayout = new QHBoxLayout(frmPsgCalculationProgress);
    SetUpLayout(frmPsgCalculationProgressLayout, 0, {6, 0, 6, 0}, false);
    frmPsgCalculationLayout->addWidget(frmPsgCalculationProgress);

    pgbPsgCalculationProgress = new QProgressBar(frmPsgCalculationProgress);
    pgbPsgCalculationProgress->setObjectName(QStringLiteral("pgbPsgCalculationProgress"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        pgbPsgCalculationProgress->setSizePolicy(policy);
    }
    pgbPsgCalculationProgress->setMinimumSize(QSize(0, 20));
    // The range stays at Qt's default of 0 to 100, so the value is a percentage. A new bar starts
    // below its minimum and shows no text then; setting 0 gives it a proper starting point.
    pgbPsgCalculationProgress->setValue(0);
    pgbPsgCalculationProgress->setProperty("customStyle", QStringLiteral("progressBarKelvonLight"));
    frmPsgCalculationProgressLayout->addWidget(pgbPsgCalculationProgress);

    frame_7 = new QFrame(frmPsgCalculation);
    frame_7->setObjectName(QStringLiteral("frame_7"));
    frame_7->setFrameShape(QFrame::HLine);
    frame_7->setFrameShadow(QFrame::Plain);
    frame_7->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgCalculationLayout->addWidget(frame_7);

    frmPsgCalculationButtons = new QFrame(frmPsgCalculation);
    frmPsgCalculationButtons->setObjectName(QStringLiteral("frmPsgCalculationButtons"));
    frmPsgCalculationButtons->setFrameShape(QFrame::NoFrame);
    frmPsgCalculationButtons->setFrameShadow(QFrame::Plain);
    frmPsgCalculationButtons->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgCalculationButtonsLayout = new QHBoxLayout(frmPsgCalculationButtons);
    SetUpLayout(frmPsgCalculationButtonsLayout, -1, {6, 0, 6, 0}, false);
    frmPsgCalculationLayout->addWidget(frmPsgCalculationButtons);

    // Two buttons with different behaviour. Autocalculate is checkable and keeps its state, while
    // Recalculate fires once per click. Code that recalculates after a change of settings would
    // ask isChecked on this one.
    pbPsgAutocalculate = new QPushButton(frmPsgCalculationButtons);
    pbPsgAutocalculate->setObjectName(QStringLiteral("pbPsgAutocalculate"));
    {
        // Maximum lets a button be as wide as its size hint at most. With the expanding spacer
        // between them, the two buttons stay at the ends of the row instead of filling it.
        QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        pbPsgAutocalculate->setSizePolicy(policy);
    }
    pbPsgAutocalculate->setMinimumSize(QSize(100, 20));
    pbPsgAutocalculate->setCheckable(true);
    pbPsgAutocalculate->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    frmPsgCalculationButtonsLayout->addWidget(pbPsgAutocalculate);

    frmPsgCalculationButtonsLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    pbPsgRecalculate = new QPushButton(frmPsgCalculationButtons);
    pbPsgRecalculate->setObjectName(QStringLiteral("pbPsgRecalculate"));
    {
        QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        pbPsgRecalculate->setSizePolicy(policy);
    }
    pbPsgRecalculate->setMinimumSize(QSize(100, 20));
    pbPsgRecalculate->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    frmPsgCalculationButtonsLayout->addWidget(pbPsgRecalculate);

    frame_8 = new QFrame(frmPsgCalculation);
    frame_8->setObjectName(QStringLiteral("frame_8"));
    frame_8->setFrameShape(QFrame::HLine);
    frame_8->setFrameShadow(QFrame::Plain);
    frame_8->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPsgCalculationLayout->addWidget(frame_8);

    // Page 2. The scroll contents form a grid of two by two: the SPL mapping at the top left with
    // its settings at the right, the polar pattern at the bottom left with its frequencies at the
    // right.
    SubArrayContentWidget = new QWidget(stackedWidgetSourcesContent);
    SubArrayContentWidget->setObjectName(QStringLiteral("SubArrayContentWidget"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        SubArrayContentWidget->setSizePolicy(policy);
    }
    SubArrayContentWidget->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    SubArrayContentWidgetLayout = new QHBoxLayout(SubArrayContentWidget);
    stackedWidgetSourcesContent->addWidget(SubArrayContentWidget);

    scrollAreaSubArray = new QScrollArea(SubArrayContentWidget);
    scrollAreaSubArray->setObjectName(QStringLiteral("scrollAreaSubArray"));
    scrollAreaSubArray->setFrameShape(QFrame::NoFrame);
    scrollAreaSubArray->setWidgetResizable(true);
    scrollAreaSubArray->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    SubArrayContentWidgetLayout->addWidget(scrollAreaSubArray);

    scrollAreaSubArrayContent = new QWidget(scrollAreaSubArray);
    scrollAreaSubArrayContent->setObjectName(QStringLiteral("scrollAreaSubArrayContent"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        scrollAreaSubArrayContent->setSizePolicy(policy);
    }
    scrollAreaSubArrayContent->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    scrollAreaSubArrayContentLayout = new QGridLayout(scrollAreaSubArrayContent);
    // The minimum flag isn't set for this layout, unlike in the two other scroll areas. The area
    // can do without it, since it takes the minimum size hint of the contents when it decides on
    // scroll bars.
    SetUpLayout(scrollAreaSubArrayContentLayout, -1, {0, 0, 0, 0}, false);
    scrollAreaSubArray->setWidget(scrollAreaSubArrayContent);

    frmSubArraySplMapping = new QFrame(scrollAreaSubArrayContent);
    frmSubArraySplMapping->setObjectName(QStringLiteral("frmSubArraySplMapping"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSubArraySplMapping->setSizePolicy(policy);
    }
    frmSubArraySplMapping->setFrameShape(QFrame::NoFrame);
    frmSubArraySplMapping->setFrameShadow(QFrame::Plain);
    frmSubArraySplMapping->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmSubArraySplMappingLayout = new QVBoxLayout(frmSubArraySplMapping);
    SetUpLayout(frmSubArraySplMappingLayout, 0, {0, 0, 0, 0}, false);
    // Row 0, column 0. The four frames are placed by row and column, so their order in the code
    // doesn't matter here. The stretch factors at the end of the function refer to the same rows
    // and columns.
    scrollAreaSubArrayContentLayout->addWidget(frmSubArraySplMapping, 0, 0, 1, 1);

    // Settings for the SPL mapping. Its layout gets five items in this order: caption row, line,
    // colour scale, scale buttons and signal section. The stretch calls at the end count from 0 in
    // this order.
    frmSubArraySplSettings = new QFrame(scrollAreaSubArrayContent);
    frmSubArraySplSettings->setObjectName(QStringLiteral("frmSubArraySplSettings"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSubArraySplSettings->setSizePolicy(policy);
    }
    frmSubArraySplSettings->setFrameShape(QFrame::NoFrame);
    frmSubArraySplSettings->setFrameShadow(QFrame::Plain);
    frmSubArraySplSettings->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    frmSubArraySplSettingsLayout = new QVBoxLayout(frmSubArraySplSettings);
    SetUpLayout(frmSubArraySplSettingsLayout, 0, {0, 0, 0, 0}, false);
    scrollAreaSubArrayContentLayout->addWidget(frmSubArraySplSettings, 0, 1, 1, 1);

    frmSubArrayPolarMapping = new QFrame(scrollAreaSubArrayContent);
    frmSubArrayPolarMapping->setObjectName(QStringLiteral("frmSubArrayPolarMapping"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSubArrayPolarMapping->setSizePolicy(policy);
    }
    frmSubArrayPolarMapping->setFrameShape(QFrame::NoFrame);
    frmSubArrayPolarMapping->setFrameShadow(QFrame::Plain);
    frmSubArrayPolarMapping->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    frmSubArrayPolarMappingLayout = new QVBoxLayout(frmSubArrayPolarMapping);
    SetUpLayout(frmSubArrayPolarMappingLayout, 0, {0, 0, 0, 1}, false);
    scrollAreaSubArrayContentLayout->addWidget(frmSubArrayPolarMapping, 1, 0, 1, 1);

    frmPolarPatternDiagramSettings = new QFrame(scrollAreaSubArrayContent);
    frmPolarPatternDiagramSettings->setObjectName(QStringLiteral("frmPolarPatternDiagramSettings"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmPolarPatternDiagramSettings->setSizePolicy(policy);
    }
    frmPolarPatternDiagramSettings->setMinimumSize(QSize(0, 26));
    frmPolarPatternDiagramSettings->setFrameShape(QFrame::NoFrame);
    frmPolarPatternDiagramSettings->setFrameShadow(QFrame::Plain);
    frmPolarPatternDiagramSettingsLayout = new QVBoxLayout(frmPolarPatternDiagramSettings);
    SetUpLayout(frmPolarPatternDiagramSettingsLayout, 3, {6, 9, 6, 9}, false);
    // The alignment makes the frame keep its own height and stay in the middle of the cell instead
    // of filling it. The four frequency rows thus stand next to the centre of the polar pattern.
    scrollAreaSubArrayContentLayout->addWidget(frmPolarPatternDiagramSettings, 1, 1, 1, 1, Qt::AlignVCenter);

    frmSubArraySplMappingHeader = new QFrame(frmSubArraySplMapping);
    frmSubArraySplMappingHeader->setObjectName(QStringLiteral("frmSubArraySplMappingHeader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        frmSubArraySplMappingHeader->setSizePolicy(policy);
    }
    frmSubArraySplMappingHeader->setMinimumSize(QSize(120, 26));
    frmSubArraySplMappingHeader->setFrameShape(QFrame::NoFrame);
    frmSubArraySplMappingHeader->setFrameShadow(QFrame::Plain);
    frmSubArraySplMappingHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmSubArraySplMappingHeaderLayout = new QHBoxLayout(frmSubArraySplMappingHeader);
    // Header built like those of the other pages, with margins of 6 all round but without an arrow
    // label, so the caption starts right at the margin.
    SetUpLayout(frmSubArraySplMappingHeaderLayout, 6, {6, 6, 6, 6}, false);
    frmSubArraySplMappingLayout->addWidget(frmSubArraySplMappingHeader);

    lblSplMappingSubArrayCaption = new QLabel(frmSubArraySplMappingHeader);
    lblSplMappingSubArrayCaption->setObjectName(QStringLiteral("lblSplMappingSubArrayCaption"));
    lblSplMappingSubArrayCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblSplMappingSubArrayCaption->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmSubArraySplMappingHeaderLayout->addWidget(lblSplMappingSubArrayCaption);

    frmSubArraySplMappingDiagram = new QFrame(frmSubArraySplMapping);
    frmSubArraySplMappingDiagram->setObjectName(QStringLiteral("frmSubArraySplMappingDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmSubArraySplMappingDiagram->setSizePolicy(policy);
    }
    // At least 200 by 200 pixels for the mapping. With side margins of 40 in the layout inside, a
    // diagram placed in it can be as narrow as 120 pixels.
    frmSubArraySplMappingDiagram->setMinimumSize(QSize(200, 200));
    frmSubArraySplMappingDiagram->setFrameShape(QFrame::NoFrame);
    frmSubArraySplMappingDiagram->setFrameShadow(QFrame::Plain);
    frmSubArraySplMappingDiagram->setFont(WeightedFont(frmSubArraySplMappingDiagram->font(), false));
    frmSubArraySplMappingDiagramLayout = new QVBoxLayout(frmSubArraySplMappingDiagram);
    SetUpLayout(frmSubArraySplMappingDiagramLayout, 0, {40, 10, 40, 10}, false);
    frmSubArraySplMappingLayout->addWidget(frmSubArraySplMappingDiagram);

    // The frame exists for its margins: a line can't be inset by itself, so the layout around it
    // takes off 10 pixels at both ends. The options row below has the same side margins, which
    // puts the line and the controls on one edge.
    frmSubArraySplMappingHLine = new QFrame(frmSubArraySplMapping);
    frmSubArraySplMappingHLine->setObjectName(QStringLiteral("frmSubArraySplMappingHLine"));
    frmSubArraySplMappingHLine->setFrameShape(QFrame::NoFrame);
    frmSubArraySplMappingHLine->setFrameShadow(QFrame::Plain);
    frmSubArraySplMappingHLineLayout = new QVBoxLayout(frmSubArraySplMappingHLine);
    SetUpLayout(frmSubArraySplMappingHLineLayout, 0, {10, 0, 10, 0}, false);
    frmSubArraySplMappingLayout->addWidget(frmSubArraySplMappingHLine);

    hLine15 = new QFrame(frmSubArraySplMappingHLine);
    hLine15->setObjectName(QStringLiteral("hLine15"));
    hLine15->setFrameShape(QFrame::HLine);
    hLine15->setFrameShadow(QFrame::Plain);
    hLine15->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmSubArraySplMappingHLineLayout->addWidget(hLine15);

    frmSubArraySplMappingSettings = new QFrame(frmSubArraySplMapping);
    frmSubArraySplMappingSettings->setObjectName(QStringLiteral("frmSubArraySplMappingSettings"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSubArraySplMappingSettings->setSizePolicy(policy);
    }
    frmSubArraySplMappingSettings->setMinimumSize(QSize(0, 26));
    frmSubArraySplMappingSettings->setFrameShape(QFrame::NoFrame);
    frmSubArraySplMappingSettings->setFrameShadow(QFrame::Plain);
    frmSubArraySplMappingSettingsLayout = new QHBoxLayout(frmSubArraySplMappingSettings);
    SetUpLayout(frmSubArraySplMappingSettingsLayout, 6, {10, 2, 10, 3}, false);
    frmSubArraySplMappingLayout->addWidget(frmSubArraySplMappingSettings);

    // Expands and pushes the resolution and dispersion controls to the right. A fixed spacer of 20
    // pixels between the two groups follows further down.
    frmSubArraySplMappingSettingsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblSubArraySplMappingResolution = new QLabel(frmSubArraySplMappingSettings);
    lblSubArraySplMappingResolution->setObjectName(QStringLiteral("lblSubArraySplMappingResolution"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        lblSubArraySplMappingResolution->setSizePolicy(policy);
    }
    lblSubArraySplMappingResolution->setMinimumSize(QSize(0, 24));
    lblSubArraySplMappingResolution->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSubArraySplMappingSettingsLayout->addWidget(lblSubArraySplMappingResolution);

    // Frame for the pair of resolution buttons. It has no spacing, while the row outside uses 6,
    // so the two buttons join up and stand apart from the label.
    frmSplMappingResolution = new QFrame(frmSubArraySplMappingSettings);
    frmSplMappingResolution->setObjectName(QStringLiteral("frmSplMappingResolution"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSplMappingResolution->setSizePolicy(policy);
    }
    frmSplMappingResolution->setFrameShape(QFrame::NoFrame);
    frmSplMappingResolution->setFrameShadow(QFrame::Plain);
    frmSplMappingResolutionLayout = new QHBoxLayout(frmSplMappingResolution);
    SetUpLayout(frmSplMappingResolutionLayout, 0, {0, 0, 0, 0}, false);
    frmSubArraySplMappingSettingsLayout->addWidget(frmSplMappingResolution);

    pbSubArraySplMappingResolutionHigh = new QPushButton(frmSplMappingResolution);
    pbSubArraySplMappingResolutionHigh->setObjectName(QStringLiteral("pbSubArraySplMappingResolutionHigh"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbSubArraySplMappingResolutionHigh->setSizePolicy(policy);
    }
    pbSubArraySplMappingResolutionHigh->setMinimumSize(QSize(0, 24));
    pbSubArraySplMappingResolutionHigh->setCheckable(true);
    pbSubArraySplMappingResolutionHigh->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionLeft"));
    frmSplMappingResolutionLayout->addWidget(pbSubArraySplMappingResolutionHigh);

    pbSubArraySplMappingResolutionLow = new QPushButton(frmSplMappingResolution);
    pbSubArraySplMappingResolutionLow->setObjectName(QStringLiteral("pbSubArraySplMappingResolutionLow"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbSubArraySplMappingResolutionLow->setSizePolicy(policy);
    }
    pbSubArraySplMappingResolutionLow->setMinimumSize(QSize(0, 24));
    pbSubArraySplMappingResolutionLow->setCheckable(true);
    // Low resolution is the starting choice. Nothing here makes the pair exclusive, so the
    // handlers have to release the other button. Neither button is in the tab chain below, so they
    // keep the place that the order of creation gives them.
    pbSubArraySplMappingResolutionLow->setChecked(true);
    pbSubArraySplMappingResolutionLow->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionRight"));
    frmSplMappingResolutionLayout->addWidget(pbSubArraySplMappingResolutionLow);

    frmSubArraySplMappingSettingsLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    lblSourcesTab_SubArrayMappingShowDispersionOf = new QLabel(frmSubArraySplMappingSettings);
    lblSourcesTab_SubArrayMappingShowDispersionOf->setObjectName(
        QStringLiteral("lblSourcesTab_SubArrayMappingShowDispersionOf"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        lblSourcesTab_SubArrayMappingShowDispersionOf->setSizePolicy(policy);
    }
    lblSourcesTab_SubArrayMappingShowDispersionOf->setMinimumSize(QSize(0, 24));
    // Sets an explicit 8 point font of normal weight. The frequency caption further down gets the
    // same; other labels of the form keep their inherited font or what a style rule gives them.
    lblSourcesTab_SubArrayMappingShowDispersionOf->setFont(NormalFont(8));
    lblSourcesTab_SubArrayMappingShowDispersionOf->setProperty(
        "customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSubArraySplMappingSettingsLayout->addWidget(lblSourcesTab_SubArrayMappingShowDispersionOf);

    cbxSubArrayMappingShowDispersionOf = new ComboBox(frmSubArraySplMappingSettings);
    cbxSubArrayMappingShowDispersionOf->setObjectName(QStringLiteral("cbxSubArrayMappingShowDispersionOf"));
    cbxSubArrayMappingShowDispersionOf->setMinimumSize(QSize(120, 26));
    // Has an effect in an editable box only, where it stops typed text from becoming a new entry.
    // The list of sources can therefore be changed by the program alone.
    cbxSubArrayMappingShowDispersionOf->setInsertPolicy(QComboBox::NoInsert);
    cbxSubArrayMappingShowDispersionOf->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    frmSubArraySplMappingSettingsLayout->addWidget(cbxSubArrayMappingShowDispersionOf);

    // Caption row of the settings column. The frame supplies side margins of 6, while the line
    // that follows is added to the outer layout and runs from edge to edge.
    frmSubArrayColorScale = new QFrame(frmSubArraySplSettings);
    frmSubArrayColorScale->setObjectName(QStringLiteral("frmSubArrayColorScale"));
    frmSubArrayColorScale->setFrameShape(QFrame::NoFrame);
    frmSubArrayColorScale->setFrameShadow(QFrame::Plain);
    frmSubArrayColorScaleLayout = new QHBoxLayout(frmSubArrayColorScale);
    SetUpLayout(frmSubArrayColorScaleLayout, -1, {6, 0, 6, 0}, false);
    frmSubArraySplSettingsLayout->addWidget(frmSubArrayColorScale);

    lblSubArrayColorScaleHeader = new QLabel(frmSubArrayColorScale);
    lblSubArrayColorScaleHeader->setObjectName(QStringLiteral("lblSubArrayColorScaleHeader"));
    lblSubArrayColorScaleHeader->setMinimumSize(QSize(0, 26));
    lblSubArrayColorScaleHeader->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblSubArrayColorScaleHeader->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmSubArrayColorScaleLayout->addWidget(lblSubArrayColorScaleHeader);

    hLine10 = new QFrame(frmSubArraySplSettings);
    hLine10->setObjectName(QStringLiteral("hLine10"));
    hLine10->setFrameShape(QFrame::HLine);
    hLine10->setFrameShadow(QFrame::Plain);
    hLine10->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmSubArraySplSettingsLayout->addWidget(hLine10);

    frmSubArraySplMappingColorWidget = new QFrame(frmSubArraySplSettings);
    frmSubArraySplMappingColorWidget->setObjectName(QStringLiteral("frmSubArraySplMappingColorWidget"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        frmSubArraySplMappingColorWidget->setSizePolicy(policy);
    }
    frmSubArraySplMappingColorWidget->setMinimumSize(QSize(0, 150));
    frmSubArraySplMappingColorWidget->setFrameShape(QFrame::NoFrame);
    frmSubArraySplMappingColorWidget->setFrameShadow(QFrame::Plain);
    frmSubArraySplMappingColorWidgetLayout = new QVBoxLayout(frmSubArraySplMappingColorWidget);
    // 10 pixels of space between the line above and the colour scale. The scale itself is added to
    // this layout from outside, like the one of the point source group.
    SetUpLayout(frmSubArraySplMappingColorWidgetLayout, 0, {0, 10, 0, 0}, false);
    frmSubArraySplSettingsLayout->addWidget(frmSubArraySplMappingColorWidget);

    frmSubArrayColorScaleSettings = new QFrame(frmSubArraySplSettings);
    frmSubArrayColorScaleSettings->setObjectName(QStringLiteral("frmSubArrayColorScaleSettings"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmSubArrayColorScaleSettings->setSizePolicy(policy);
    }
    frmSubArrayColorScaleSettings->setFrameShape(QFrame::NoFrame);
    frmSubArrayColorScaleSettings->setFrameShadow(QFrame::Plain);
    frmSubArrayColorScaleSettingsLayout = new QVBoxLayout(frmSubArrayColorScaleSettings);
    SetUpLayout(frmSubArrayColorScaleSettingsLayout, 3, {0, 0, 0, 0}, false);
    frmSubArraySplSettingsLayout->addWidget(frmSubArrayColorScaleSettings);

    // Same arrangement as on the point source page: expanding spacers at both ends with the shift
    // buttons and the division buttons between them.
    frmSubArrayColorScaleButtons = new QFrame(frmSubArrayColorScaleSettings);
    frmSubArrayColorScaleButtons->setObjectName(QStringLiteral("frmSubArrayColorScaleButtons"));
    frmSubArrayColorScaleButtons->setFrameShape(QFrame::NoFrame);
    frmSubArrayColorScaleButtons->setFrameShadow(QFrame::Plain);
    frmSubArrayColorScaleButtonsLayout = new QHBoxLayout(frmSubArrayColorScaleButtons);
    SetUpLayout(frmSubArrayColorScaleButtonsLayout, 0, {0, 0, 0, 0}, false);
    frmSubArrayColorScaleSettingsLayout->addWidget(frmSubArrayColorScaleButtons);

    frmSubArrayColorScaleButtonsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frmSubArrayColorScaleInDec = new QFrame(frmSubArrayColorScaleButtons);
    frmSubArrayColorScaleInDec->setObjectName(QStringLiteral("frmSubArrayColorScaleInDec"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSubArrayColorScaleInDec->setSizePolicy(policy);
    }
    frmSubArrayColorScaleInDec->setMinimumSize(QSize(20, 20));
    frmSubArrayColorScaleInDec->setFrameShape(QFrame::NoFrame);
    frmSubArrayColorScaleInDec->setFrameShadow(QFrame::Plain);
    frmSubArrayColorScaleInDecLayout = new QHBoxLayout(frmSubArrayColorScaleInDec);
    SetUpLayout(frmSubArrayColorScaleInDecLayout, 0, {0, 0, 0, 0}, false);
    frmSubArrayColorScaleButtonsLayout->addWidget(frmSubArrayColorScaleInDec);

    pbSubArrayMappingColorDec = new PushButtonTrevalo(frmSubArrayColorScaleInDec);
    pbSubArrayMappingColorDec->setObjectName(QStringLiteral("pbSubArrayMappingColorDec"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbSubArrayMappingColorDec->setSizePolicy(policy);
    }
    pbSubArrayMappingColorDec->setMinimumSize(QSize(28, 24));
    pbSubArrayMappingColorDec->setFocusPolicy(Qt::NoFocus);
    // Repeats while it is held, and takes no keyboard focus, like its counterpart on the point
    // source page. The two pages have separate colour buttons, so a change of scale on one does
    // nothing on the other by itself.
    pbSubArrayMappingColorDec->setAutoRepeat(true);
    pbSubArrayMappingColorDec->setProperty("customStyle", QStringLiteral("buttonKelvonPairDec"));
    frmSubArrayColorScaleInDecLayout->addWidget(pbSubArrayMappingColorDec);

    pbSubArrayMappingColorInc = new PushButtonTrevalo(frmSubArrayColorScaleInDec);
    pbSubArrayMappingColorInc->setObjectName(QStringLiteral("pbSubArrayMappingColorInc"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbSubArrayMappingColorInc->setSizePolicy(policy);
    }
    pbSubArrayMappingColorInc->setMinimumSize(QSize(28, 24));
    pbSubArrayMappingColorInc->setFocusPolicy(Qt::NoFocus);
    pbSubArrayMappingColorInc->setAutoRepeat(true);
    pbSubArrayMappingColorInc->setProperty("customStyle", QStringLiteral("buttonKelvonPairInc"));
    frmSubArrayColorScaleInDecLayout->addWidget(pbSubArrayMappingColorInc);

    frmSubArrayDbPerDivision = new QFrame(frmSubArrayColorScaleButtons);
    frmSubArrayDbPerDivision->setObjectName(QStringLiteral("frmSubArrayDbPerDivision"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frmSubArrayDbPerDivision->setSizePolicy(policy);
    }
    frmSubArrayDbPerDivision->setFrameShape(QFrame::NoFrame);
    frmSubArrayDbPerDivision->setFrameShadow(QFrame::Plain);
    frmSubArrayDbPerDivisionLayout = new QHBoxLayout(frmSubArrayDbPerDivision);
    SetUpLayout(frmSubArrayDbPerDivisionLayout, 0, {0, 0, 0, 0}, false);
    frmSubArrayColorScaleButtonsLayout->addWidget(frmSubArrayDbPerDivision);

    // The gap of 6 pixels lies inside the frame of the division buttons here, so hiding that frame
    // takes the gap away too. On the point source page it is an item of the row outside.
    frmSubArrayDbPerDivisionLayout->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    pbSubArray3DbPerDivision = new QPushButton(frmSubArrayDbPerDivision);
    pbSubArray3DbPerDivision->setObjectName(QStringLiteral("pbSubArray3DbPerDivision"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbSubArray3DbPerDivision->setSizePolicy(policy);
    }
    pbSubArray3DbPerDivision->setMinimumSize(QSize(28, 24));
    pbSubArray3DbPerDivision->setCheckable(true);
    pbSubArray3DbPerDivision->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionLeft"));
    frmSubArrayDbPerDivisionLayout->addWidget(pbSubArray3DbPerDivision);

    pbSubArray6DbPerDivision = new QPushButton(frmSubArrayDbPerDivision);
    pbSubArray6DbPerDivision->setObjectName(QStringLiteral("pbSubArray6DbPerDivision"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        pbSubArray6DbPerDivision->setSizePolicy(policy);
    }
    pbSubArray6DbPerDivision->setMinimumSize(QSize(28, 24));
    pbSubArray6DbPerDivision->setCheckable(true);
    // Matches the caption "SPL mapping / 6 dB per division" of this page. The 3 dB button isn't
    // released by itself, so a change of scale means setting both buttons and the caption.
    pbSubArray6DbPerDivision->setChecked(true);
    pbSubArray6DbPerDivision->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOptionRight"));
    frmSubArrayDbPerDivisionLayout->addWidget(pbSubArray6DbPerDivision);

    frmSubArrayColorScaleButtonsLayout->addItem(new QSpacerItem(38, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frmSubArrayDbPerDivisionLabel = new QFrame(frmSubArrayColorScaleSettings);
    frmSubArrayDbPerDivisionLabel->setObjectName(QStringLiteral("frmSubArrayDbPerDivisionLabel"));
    frmSubArrayDbPerDivisionLabel->setFrameShape(QFrame::NoFrame);
    frmSubArrayDbPerDivisionLabel->setFrameShadow(QFrame::Plain);
    frmSubArrayDbPerDivisionLabelLayout = new QHBoxLayout(frmSubArrayDbPerDivisionLabel);
    SetUpLayout(frmSubArrayDbPerDivisionLabelLayout, 0, {0, 0, 0, 0}, false);
    frmSubArrayColorScaleSettingsLayout->addWidget(frmSubArrayDbPerDivisionLabel);

    // Expanding in front and fixed at 40 pixels behind, as on the point source page, so that the
    // label comes to stand near the division buttons.
    frmSubArrayDbPerDivisionLabelLayout->addItem(
        new QSpacerItem(152, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblSubArrayDbPerDivision = new QLabel(frmSubArrayDbPerDivisionLabel);
    lblSubArrayDbPerDivision->setObjectName(QStringLiteral("lblSubArrayDbPerDivision"));
    lblSubArrayDbPerDivision->setMinimumSize(QSize(100, 0));
    lblSubArrayDbPerDivision->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmSubArrayDbPerDivisionLabelLayout->addWidget(lblSubArrayDbPerDivision);

    frmSubArrayDbPerDivisionLabelLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // Signal section with level and frequency. There is no weighting row here, unlike in the point
    // source group.
    frmSubArraySignal = new QFrame(frmSubArraySplSettings);
    frmSubArraySignal->setObjectName(QStringLiteral("frmSubArraySignal"));
    frmSubArraySignal->setMinimumSize(QSize(0, 100));
    frmSubArraySignal->setFrameShape(QFrame::NoFrame);
    frmSubArraySignal->setFrameShadow(QFrame::Plain);
    frmSubArraySignalLayout = new QVBoxLayout(frmSubArraySignal);
    SetUpLayout(frmSubArraySignalLayout, 0, {0, 0, 0, 0}, false);
    frmSubArraySplSettingsLayout->addWidget(frmSubArraySignal);

    lblSubArraySignalSectionCaption = new QLabel(frmSubArraySignal);
    lblSubArraySignalSectionCaption->setObjectName(QStringLiteral("lblSubArraySignalSectionCaption"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        lblSubArraySignalSectionCaption->setSizePolicy(policy);
    }
    lblSubArraySignalSectionCaption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The layout around has no side margins, so the indent alone moves the text to 6 pixels, where
    // the captions in the rows below start through their margins.
    lblSubArraySignalSectionCaption->setIndent(6);
    lblSubArraySignalSectionCaption->setProperty("customStyle", QStringLiteral("labelKelvonDark"));
    frmSubArraySignalLayout->addWidget(lblSubArraySignalSectionCaption);

    hLine11 = new QFrame(frmSubArraySignal);
    hLine11->setObjectName(QStringLiteral("hLine11"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        hLine11->setSizePolicy(policy);
    }
    hLine11->setFrameShape(QFrame::HLine);
    hLine11->setFrameShadow(QFrame::Plain);
    hLine11->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmSubArraySignalLayout->addWidget(hLine11);

    frmSubArraySignalLevel = new QFrame(frmSubArraySignal);
    frmSubArraySignalLevel->setObjectName(QStringLiteral("frmSubArraySignalLevel"));
    frmSubArraySignalLevel->setFrameShape(QFrame::NoFrame);
    frmSubArraySignalLevel->setFrameShadow(QFrame::Plain);
    frmSubArraySignalLevelLayout = new QHBoxLayout(frmSubArraySignalLevel);
    SetUpLayout(frmSubArraySignalLevelLayout, 3, {6, 0, 6, 0}, false);
    frmSubArraySignalLayout->addWidget(frmSubArraySignalLevel);

    lblSubArraySignalLevelCaption = new QLabel(frmSubArraySignalLevel);
    lblSubArraySignalLevelCaption->setObjectName(QStringLiteral("lblSubArraySignalLevelCaption"));
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        lblSubArraySignalLevelCaption->setSizePolicy(policy);
    }
    // Level and frequency captions share a minimum of 80 pixels, so that the field and the box
    // behind them can start at the same place.
    lblSubArraySignalLevelCaption->setMinimumSize(QSize(80, 0));
    lblSubArraySignalLevelCaption->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSubArraySignalLevelLayout->addWidget(lblSubArraySignalLevelCaption);

    frmSubArraySignalLevelSpinbox = new QFrame(frmSubArraySignalLevel);
    frmSubArraySignalLevelSpinbox->setObjectName(QStringLiteral("frmSubArraySignalLevelSpinbox"));
    frmSubArraySignalLevelSpinbox->setFrameShape(QFrame::NoFrame);
    frmSubArraySignalLevelSpinbox->setFrameShadow(QFrame::Plain);
    frmSubArraySignalLevelSpinboxLayout = new QHBoxLayout(frmSubArraySignalLevelSpinbox);
    SetUpLayout(frmSubArraySignalLevelSpinboxLayout, 0, {0, 0, 0, 0}, false);
    frmSubArraySignalLevelLayout->addWidget(frmSubArraySignalLevelSpinbox);

    // The field is open for typing and keeps the usual text cursor, unlike the level fields on the
    // two other pages. No validator is set, so the reader of the text has to check it.
    edSubArraySignalLevel = new QLineEdit(frmSubArraySignalLevelSpinbox);
    edSubArraySignalLevel->setObjectName(QStringLiteral("edSubArraySignalLevel"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        edSubArraySignalLevel->setSizePolicy(policy);
    }
    edSubArraySignalLevel->setMinimumSize(QSize(60, 26));
    edSubArraySignalLevel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edSubArraySignalLevel->setProperty("customStyle", QStringLiteral("lineEditKelvonSpinbox"));
    frmSubArraySignalLevelSpinboxLayout->addWidget(edSubArraySignalLevel);

    pbSubArraySignalLevelDec = new PushButtonTrevalo(frmSubArraySignalLevelSpinbox);
    pbSubArraySignalLevelDec->setObjectName(QStringLiteral("pbSubArraySignalLevelDec"));
    pbSubArraySignalLevelDec->setMinimumSize(QSize(26, 26));
    // One step for each press, however long the button is held. The level buttons of the main
    // array and the point source group repeat instead. Code shared by the three pages can't take a
    // run of clicks for granted.
    pbSubArraySignalLevelDec->setAutoRepeat(false);
    pbSubArraySignalLevelDec->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxDec"));
    frmSubArraySignalLevelSpinboxLayout->addWidget(pbSubArraySignalLevelDec);

    pbSubArraySignalLevelInc = new PushButtonTrevalo(frmSubArraySignalLevelSpinbox);
    pbSubArraySignalLevelInc->setObjectName(QStringLiteral("pbSubArraySignalLevelInc"));
    pbSubArraySignalLevelInc->setMinimumSize(QSize(26, 26));
    pbSubArraySignalLevelInc->setAutoRepeat(false);
    pbSubArraySignalLevelInc->setProperty("customStyle", QStringLiteral("buttonKelvonSpinboxInc"));
    frmSubArraySignalLevelSpinboxLayout->addWidget(pbSubArraySignalLevelInc);

    hLine12 = new QFrame(frmSubArraySignal);
    hLine12->setObjectName(QStringLiteral("hLine12"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        hLine12->setSizePolicy(policy);
    }
    hLine12->setFrameShape(QFrame::HLine);
    hLine12->setFrameShadow(QFrame::Plain);
    hLine12->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmSubArraySignalLayout->addWidget(hLine12);

    frmSubArraySignalFrequency = new QFrame(frmSubArraySignal);
    frmSubArraySignalFrequency->setObjectName(QStringLiteral("frmSubArraySignalFrequency"));
    frmSubArraySignalFrequency->setFrameShape(QFrame::NoFrame);
    frmSubArraySignalFrequency->setFrameShadow(QFrame::Plain);
    frmSubArraySignalFrequencyLayout = new QHBoxLayout(frmSubArraySignalFrequency);
    SetUpLayout(frmSubArraySignalFrequencyLayout, 3, {6, 0, 6, 0}, false);
    frmSubArraySignalLayout->addWidget(frmSubArraySignalFrequency);

    lblSubArraySignalFrequencyCaption = new QLabel(frmSubArraySignalFrequency);
    lblSubArraySignalFrequencyCaption->setObjectName(QStringLiteral("lblSubArraySignalFrequencyCaption"));
    {
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Maximum);
        lblSubArraySignalFrequencyCaption->setSizePolicy(policy);
    }
    lblSubArraySignalFrequencyCaption->setMinimumSize(QSize(80, 0));
    lblSubArraySignalFrequencyCaption->setFont(NormalFont(8));
    lblSubArraySignalFrequencyCaption->setProperty("customStyle", QStringLiteral("labelKelvonRowCaptionDark"));
    frmSubArraySignalFrequencyLayout->addWidget(lblSubArraySignalFrequencyCaption);

    cbxSourcesTab_SubArraySignalFrequency = new ComboBox(frmSubArraySignalFrequency);
    cbxSourcesTab_SubArraySignalFrequency->setObjectName(QStringLiteral("cbxSourcesTab_SubArraySignalFrequency"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxSourcesTab_SubArraySignalFrequency->setSizePolicy(policy);
    }
    cbxSourcesTab_SubArraySignalFrequency->setMinimumSize(QSize(100, 26));
    cbxSourcesTab_SubArraySignalFrequency->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    // Seven entries, named in retranslateUi from "32 Hz" to "125 Hz". The index isn't the same as
    // in the polar pattern boxes: index 6 is "125 Hz" here but "oct.40 Hz" there, while 0 to 5
    // agree. An index must not be passed on from one to the other without a look at these tables.
    AddEmptyItems(cbxSourcesTab_SubArraySignalFrequency, 7);
    frmSubArraySignalFrequencyLayout->addWidget(cbxSourcesTab_SubArraySignalFrequency);

    hLine13 = new QFrame(frmSubArraySignal);
    hLine13->setObjectName(QStringLiteral("hLine13"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        hLine13->setSizePolicy(policy);
    }
    hLine13->setFrameShape(QFrame::HLine);
    hLine13->setFrameShadow(QFrame::Plain);
    hLine13->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmSubArraySignalLayout->addWidget(hLine13);

    // Header of the polar pattern. Its layout has no margins at top and bottom, so the height
    // comes from the caption's 26 pixels, where the mapping header adds 6 above and below.
    frmSubArrayPolarPatternHeader = new QFrame(frmSubArrayPolarMapping);
    frmSubArrayPolarPatternHeader->setObjectName(QStringLiteral("frmSubArrayPolarPatternHeader"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmSubArrayPolarPatternHeader->setSizePolicy(policy);
    }
    frmSubArrayPolarPatternHeader->setMinimumSize(QSize(0, 26));
    frmSubArrayPolarPatternHeader->setFrameShape(QFrame::NoFrame);
    frmSubArrayPolarPatternHeader->setFrameShadow(QFrame::Plain);
    frmSubArrayPolarPatternHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    frmSubArrayPolarPatternHeaderLayout = new QHBoxLayout(frmSubArrayPolarPatternHeader);
    SetUpLayout(frmSubArrayPolarPatternHeaderLayout, 0, {6, 0, 6, 0}, false);
    frmSubArrayPolarMappingLayout->addWidget(frmSubArrayPolarPatternHeader);

    lblSourcesTab_PolarPatternCaption = new QLabel(frmSubArrayPolarPatternHeader);
    lblSourcesTab_PolarPatternCaption->setObjectName(QStringLiteral("lblSourcesTab_PolarPatternCaption"));
    lblSourcesTab_PolarPatternCaption->setMinimumSize(QSize(120, 26));
    lblSourcesTab_PolarPatternCaption->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    frmSubArrayPolarPatternHeaderLayout->addWidget(lblSourcesTab_PolarPatternCaption);

    frmPolarPatternDiagramContent = new QFrame(frmSubArrayPolarMapping);
    frmPolarPatternDiagramContent->setObjectName(QStringLiteral("frmPolarPatternDiagramContent"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPolarPatternDiagramContent->setSizePolicy(policy);
    }
    frmPolarPatternDiagramContent->setFrameShape(QFrame::NoFrame);
    frmPolarPatternDiagramContent->setFrameShadow(QFrame::Plain);
    frmPolarPatternDiagramContentLayout = new QHBoxLayout(frmPolarPatternDiagramContent);
    SetUpLayout(frmPolarPatternDiagramContentLayout, 0, {6, 6, 6, 6}, false);
    frmSubArrayPolarMappingLayout->addWidget(frmPolarPatternDiagramContent);

    frmPolarPatternDiagram = new QFrame(frmPolarPatternDiagramContent);
    frmPolarPatternDiagram->setObjectName(QStringLiteral("frmPolarPatternDiagram"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        frmPolarPatternDiagram->setSizePolicy(policy);
    }
    // A square of at least 385 pixels. The policy lets it grow in both directions independently,
    // so a widget that wants to stay square has to see to that when it draws.
    frmPolarPatternDiagram->setMinimumSize(QSize(385, 385));
    frmPolarPatternDiagram->setFrameShape(QFrame::NoFrame);
    frmPolarPatternDiagram->setFrameShadow(QFrame::Plain);
    frmPolarPatternDiagramLayout = new QGridLayout(frmPolarPatternDiagram);
    SetUpLayout(frmPolarPatternDiagramLayout, 0, {0, 0, 0, 0}, false);
    frmPolarPatternDiagramContentLayout->addWidget(frmPolarPatternDiagram);

    frmPolarPatternDiagramHLine = new QFrame(frmSubArrayPolarMapping);
    frmPolarPatternDiagramHLine->setObjectName(QStringLiteral("frmPolarPatternDiagramHLine"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        frmPolarPatternDiagramHLine->setSizePolicy(policy);
    }
    frmPolarPatternDiagramHLine->setFrameShape(QFrame::NoFrame);
    frmPolarPatternDiagramHLine->setFrameShadow(QFrame::Plain);
    frmPolarPatternDiagramHLineLayout = new QVBoxLayout(frmPolarPatternDiagramHLine);
    SetUpLayout(frmPolarPatternDiagramHLineLayout, 0, {6, 0, 6, 0}, false);
    frmSubArrayPolarMappingLayout->addWidget(frmPolarPatternDiagramHLine);

    // The settings layout alternates lines and rows, starting and ending with a line, so four rows
    // need five lines. A fifth frequency would go in front of frame34.
    hLine30 = new QFrame(frmPolarPatternDiagramSettings);
    hLine30->setObjectName(QStringLiteral("hLine30"));
    hLine30->setFrameShape(QFrame::HLine);
    hLine30->setFrameShadow(QFrame::Plain);
    hLine30->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPolarPatternDiagramSettingsLayout->addWidget(hLine30);

    // One row for each curve of the polar pattern, made of a mark and a box. The four rows are
    // alike, so their members differ in the number at the end only, and code can treat them as a
    // list.
    frmPolarPatternFrequency1 = new QFrame(frmPolarPatternDiagramSettings);
    frmPolarPatternFrequency1->setObjectName(QStringLiteral("frmPolarPatternFrequency1"));
    frmPolarPatternFrequency1->setFrameShape(QFrame::NoFrame);
    frmPolarPatternFrequency1->setFrameShadow(QFrame::Plain);
    frmPolarPatternFrequency1Layout = new QHBoxLayout(frmPolarPatternFrequency1);
    SetUpLayout(frmPolarPatternFrequency1Layout, 3, {0, 0, 0, 0}, false);
    frmPolarPatternDiagramSettingsLayout->addWidget(frmPolarPatternFrequency1);

    frmSourcesTab_PolarPatternFrequencyColor1 = new QFrame(frmPolarPatternFrequency1);
    frmSourcesTab_PolarPatternFrequencyColor1->setObjectName(
        QStringLiteral("frmSourcesTab_PolarPatternFrequencyColor1"));
    {
        QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        frmSourcesTab_PolarPatternFrequencyColor1->setSizePolicy(policy);
    }
    frmSourcesTab_PolarPatternFrequencyColor1->setMinimumSize(QSize(16, 16));
    frmSourcesTab_PolarPatternFrequencyColor1->setFrameShape(QFrame::VLine);
    frmSourcesTab_PolarPatternFrequencyColor1->setFrameShadow(QFrame::Plain);
    frmSourcesTab_PolarPatternFrequencyColor1->setLineWidth(2);
    frmPolarPatternFrequency1Layout->addWidget(frmSourcesTab_PolarPatternFrequencyColor1);

    cbxPolarPatternFrequency1 = new ComboBox(frmPolarPatternFrequency1);
    cbxPolarPatternFrequency1->setObjectName(QStringLiteral("cbxPolarPatternFrequency1"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxPolarPatternFrequency1->setSizePolicy(policy);
    }
    cbxPolarPatternFrequency1->setMinimumSize(QSize(120, 26));
    cbxPolarPatternFrequency1->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    // Nine entries for retranslateUi to name: six single frequencies, "oct.40 Hz", "oct.80 Hz" and
    // "off". The box starts at index 0, so all four curves begin at "32 Hz" unless the program
    // chooses otherwise.
    AddEmptyItems(cbxPolarPatternFrequency1, 9);
    frmPolarPatternFrequency1Layout->addWidget(cbxPolarPatternFrequency1);

    hLine31 = new QFrame(frmPolarPatternDiagramSettings);
    hLine31->setObjectName(QStringLiteral("hLine31"));
    hLine31->setFrameShape(QFrame::HLine);
    hLine31->setFrameShadow(QFrame::Plain);
    hLine31->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPolarPatternDiagramSettingsLayout->addWidget(hLine31);

    frmPolarPatternFrequency2 = new QFrame(frmPolarPatternDiagramSettings);
    frmPolarPatternFrequency2->setObjectName(QStringLiteral("frmPolarPatternFrequency2"));
    frmPolarPatternFrequency2->setFrameShape(QFrame::NoFrame);
    frmPolarPatternFrequency2->setFrameShadow(QFrame::Plain);
    frmPolarPatternFrequency2Layout = new QHBoxLayout(frmPolarPatternFrequency2);
    SetUpLayout(frmPolarPatternFrequency2Layout, 3, {0, 0, 0, 0}, false);
    frmPolarPatternDiagramSettingsLayout->addWidget(frmPolarPatternFrequency2);

    // No size policy is set for this mark or the two after it, so they get the one that comes with
    // a vertical line: fixed in width, free to grow in height. The mark in the first row sets its
    // policy explicitly.
    frmSourcesTab_PolarPatternFrequencyColor2 = new QFrame(frmPolarPatternFrequency2);
    frmSourcesTab_PolarPatternFrequencyColor2->setObjectName(
        QStringLiteral("frmSourcesTab_PolarPatternFrequencyColor2"));
    frmSourcesTab_PolarPatternFrequencyColor2->setMinimumSize(QSize(16, 16));
    frmSourcesTab_PolarPatternFrequencyColor2->setFrameShape(QFrame::VLine);
    frmSourcesTab_PolarPatternFrequencyColor2->setFrameShadow(QFrame::Plain);
    frmSourcesTab_PolarPatternFrequencyColor2->setLineWidth(2);
    frmPolarPatternFrequency2Layout->addWidget(frmSourcesTab_PolarPatternFrequencyColor2);

    cbxPolarPatternFrequency2 = new ComboBox(frmPolarPatternFrequency2);
    cbxPolarPatternFrequency2->setObjectName(QStringLiteral("cbxPolarPatternFrequency2"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxPolarPatternFrequency2->setSizePolicy(policy);
    }
    cbxPolarPatternFrequency2->setMinimumSize(QSize(120, 26));
    cbxPolarPatternFrequency2->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    // The count has to stay equal to that of the other three boxes, as retranslateUi names entries
    // 0 to 8 in each of them. A lower count would silently drop the last texts, beginning with
    // "off".
    AddEmptyItems(cbxPolarPatternFrequency2, 9);
    frmPolarPatternFrequency2Layout->addWidget(cbxPolarPatternFrequency2);

    hLine32 = new QFrame(frmPolarPatternDiagramSettings);
    hLine32->setObjectName(QStringLiteral("hLine32"));
    hLine32->setFrameShape(QFrame::HLine);
    hLine32->setFrameShadow(QFrame::Plain);
    hLine32->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPolarPatternDiagramSettingsLayout->addWidget(hLine32);

    // Third curve. A curve that isn't wanted can be switched off with the last entry of its box,
    // so the rows needn't be hidden.
    frmPolarPatternFrequency3 = new QFrame(frmPolarPatternDiagramSettings);
    frmPolarPatternFrequency3->setObjectName(QStringLiteral("frmPolarPatternFrequency3"));
    frmPolarPatternFrequency3->setFrameShape(QFrame::NoFrame);
    frmPolarPatternFrequency3->setFrameShadow(QFrame::Plain);
    frmPolarPatternFrequency3Layout = new QHBoxLayout(frmPolarPatternFrequency3);
    SetUpLayout(frmPolarPatternFrequency3Layout, 3, {0, 0, 0, 0}, false);
    frmPolarPatternDiagramSettingsLayout->addWidget(frmPolarPatternFrequency3);

    frmSourcesTab_PolarPatternFrequencyColor3 = new QFrame(frmPolarPatternFrequency3);
    frmSourcesTab_PolarPatternFrequencyColor3->setObjectName(
        QStringLiteral("frmSourcesTab_PolarPatternFrequencyColor3"));
    frmSourcesTab_PolarPatternFrequencyColor3->setMinimumSize(QSize(16, 16));
    frmSourcesTab_PolarPatternFrequencyColor3->setFrameShape(QFrame::VLine);
    frmSourcesTab_PolarPatternFrequencyColor3->setFrameShadow(QFrame::Plain);
    frmSourcesTab_PolarPatternFrequencyColor3->setLineWidth(2);
    frmPolarPatternFrequency3Layout->addWidget(frmSourcesTab_PolarPatternFrequencyColor3);

    cbxPolarPatternFrequency3 = new ComboBox(frmPolarPatternFrequency3);
    cbxPolarPatternFrequency3->setObjectName(QStringLiteral("cbxPolarPatternFrequency3"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxPolarPatternFrequency3->setSizePolicy(policy);
    }
    cbxPolarPatternFrequency3->setMinimumSize(QSize(120, 26));
    cbxPolarPatternFrequency3->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    AddEmptyItems(cbxPolarPatternFrequency3, 9);
    frmPolarPatternFrequency3Layout->addWidget(cbxPolarPatternFrequency3);

    hLine33 = new QFrame(frmPolarPatternDiagramSettings);
    hLine33->setObjectName(QStringLiteral("hLine33"));
    hLine33->setFrameShape(QFrame::HLine);
    hLine33->setFrameShadow(QFrame::Plain);
    hLine33->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPolarPatternDiagramSettingsLayout->addWidget(hLine33);

    // Fourth and last curve; the line frame34 below closes the list.
    frmPolarPatternFrequency4 = new QFrame(frmPolarPatternDiagramSettings);
    frmPolarPatternFrequency4->setObjectName(QStringLiteral("frmPolarPatternFrequency4"));
    frmPolarPatternFrequency4->setFrameShape(QFrame::NoFrame);
    frmPolarPatternFrequency4->setFrameShadow(QFrame::Plain);
    frmPolarPatternFrequency4Layout = new QHBoxLayout(frmPolarPatternFrequency4);
    SetUpLayout(frmPolarPatternFrequency4Layout, 3, {0, 0, 0, 0}, false);
    frmPolarPatternDiagramSettingsLayout->addWidget(frmPolarPatternFrequency4);

    frmSourcesTab_PolarPatternFrequencyColor4 = new QFrame(frmPolarPatternFrequency4);
    frmSourcesTab_PolarPatternFrequencyColor4->setObjectName(
        QStringLiteral("frmSourcesTab_PolarPatternFrequencyColor4"));
    frmSourcesTab_PolarPatternFrequencyColor4->setMinimumSize(QSize(16, 16));
    frmSourcesTab_PolarPatternFrequencyColor4->setFrameShape(QFrame::VLine);
    frmSourcesTab_PolarPatternFrequencyColor4->setFrameShadow(QFrame::Plain);
    frmSourcesTab_PolarPatternFrequencyColor4->setLineWidth(2);
    frmPolarPatternFrequency4Layout->addWidget(frmSourcesTab_PolarPatternFrequencyColor4);

    cbxPolarPatternFrequency4 = new ComboBox(frmPolarPatternFrequency4);
    cbxPolarPatternFrequency4->setObjectName(QStringLiteral("cbxPolarPatternFrequency4"));
    {
        QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        cbxPolarPatternFrequency4->setSizePolicy(policy);
    }
    cbxPolarPatternFrequency4->setMinimumSize(QSize(120, 26));
    cbxPolarPatternFrequency4->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    AddEmptyItems(cbxPolarPatternFrequency4, 9);
    frmPolarPatternFrequency4Layout->addWidget(cbxPolarPatternFrequency4);

    frame34 = new QFrame(frmPolarPatternDiagramSettings);
    frame34->setObjectName(QStringLiteral("frame34"));
    frame34->setFrameShape(QFrame::HLine);
    frame34->setFrameShadow(QFrame::Plain);
    frame34->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    frmPolarPatternDiagramSettingsLayout->addWidget(frame34);

    // Page 3, with no layout and no contents beyond its background. It suits a state in which
    // there is nothing to show. The form doesn't start on it: setCurrentIndex(0) below selects the
    // main array, so the caller has to ask for this page.
    defalutBlankPage = new QWidget(stackedWidgetSourcesContent);
    defalutBlankPage->setObjectName(QStringLiteral("defalutBlankPage"));
    defalutBlankPage->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    stackedWidgetSourcesContent->addWidget(defalutBlankPage);

    // Stretches are set once the items are in place, because setStretch addresses an item by its
    // index. The left column gets 1 part and the right one 2: of 900 pixels, about 300 and 600, as
    // far as the minimum sizes allow.
    frmMainArrayDiagramsLayout->setStretch(0, 1);
    frmMainArrayDiagramsLayout->setStretch(1, 2);
    // Index 3 is the percentage label in both headers. The other labels keep a stretch of 0, so
    // they stay at the width of their texts and the percentage is pushed to the right edge.
    frmTensionLoadHeaderLayout->setStretch(3, 1);
    frmCompressionLoadHaderContentLayout->setStretch(3, 1);
    // The parts are 1, 1, 1, 1 and 3, seven in all. With 700 pixels to share, columns 0 to 3 get
    // about 100 each and the last value column 300, not counting the spacing. The empty column 1
    // needs its part to keep caption and value apart.
    frmTotalWeightAndSinglePickLayout->setColumnStretch(0, 1);
    frmTotalWeightAndSinglePickLayout->setColumnStretch(1, 1);
    frmTotalWeightAndSinglePickLayout->setColumnStretch(2, 1);
    frmTotalWeightAndSinglePickLayout->setColumnStretch(3, 1);
    frmTotalWeightAndSinglePickLayout->setColumnStretch(4, 3);
    // Six parts for the diagrams and one for the settings. At 2100 pixels the settings would get
    // 300, but their maximum of 250 cuts that off and the rest goes to the diagrams. At a small
    // width it is the minimum of the controls that counts instead.
    frmPointSourceGroupContentLayout->setStretch(0, 6);
    frmPointSourceGroupContentLayout->setStretch(1, 1);
    // Columns are split 6 to 1 and rows 3 to 2. As columns and rows belong to the whole grid, the
    // settings at the top right and the frequencies at the bottom right share one width, and the
    // polar pattern is always level with its frequencies.
    scrollAreaSubArrayContentLayout->setColumnStretch(0, 6);
    scrollAreaSubArrayContentLayout->setColumnStretch(1, 1);
    scrollAreaSubArrayContentLayout->setRowStretch(0, 3);
    scrollAreaSubArrayContentLayout->setRowStretch(1, 2);
    frmSubArraySplSettingsLayout->setStretch(1, 1);
    // Index 2 is the frame of the colour scale, which thereby gets spare height ahead of the scale
    // buttons and the signal section, whose stretch stays 0.
    frmSubArraySplSettingsLayout->setStretch(2, 1);

    // Each call puts the second widget right behind the first in the focus order, so the pairs
    // have to form an unbroken chain and be listed from front to back. To insert a widget, split
    // one pair into two. Both widgets of a pair must already be in the same window, which is why
    // this comes after the tree is built.
    QWidget::setTabOrder(scrollAreaMainArray, edRearPickpointHole);
    QWidget::setTabOrder(edRearPickpointHole, pbRearPickpointInc);
    QWidget::setTabOrder(pbRearPickpointInc, pbRearPickpointDec);
    QWidget::setTabOrder(pbRearPickpointDec, edFrontPickpointHole);
    QWidget::setTabOrder(edFrontPickpointHole, pbFrontPickpointInc);
    QWidget::setTabOrder(pbFrontPickpointInc, pbFrontPickpointDec);
    QWidget::setTabOrder(pbFrontPickpointDec, cbxSourcesTab_MainArraySignalHiMidFrequency);
    QWidget::setTabOrder(cbxSourcesTab_MainArraySignalHiMidFrequency, cbxSourcesTab_MainArraySignalLoMidFrequency);
    QWidget::setTabOrder(cbxSourcesTab_MainArraySignalLoMidFrequency, cbxSourcesTab_MainArraySignalLevelWeighting);
    QWidget::setTabOrder(cbxSourcesTab_MainArraySignalLevelWeighting, cbxSourcesTab_QhProcessedSlot);
    QWidget::setTabOrder(cbxSourcesTab_QhProcessedSlot, ledSourcesTab_QhProcessedSlotComment);
    // In this group the order is increment, decrement, then the field. On the two other pages the
    // field comes first, followed by decrement and increment.
    QWidget::setTabOrder(ledSourcesTab_QhProcessedSlotComment, pbMainArraySignalLevelInc);
    QWidget::setTabOrder(pbMainArraySignalLevelInc, pbMainArraySignalLevelDec);
    QWidget::setTabOrder(pbMainArraySignalLevelDec, edSourcesTab_MainArraySignalLevel);
    // Leads from the last control of page 0 to the scroll area of page 1; a similar step further
    // down leads to page 2. Hidden widgets are passed over when the user tabs, so the focus moves
    // within the page that is showing.
    QWidget::setTabOrder(edSourcesTab_MainArraySignalLevel, scrollAreaPsg);
    QWidget::setTabOrder(scrollAreaPsg, pbPsgMappingViewPortTop);
    QWidget::setTabOrder(pbPsgMappingViewPortTop, pbPsgMappingViewPortEnd);
    QWidget::setTabOrder(pbPsgMappingViewPortEnd, pbPsgMappingViewPortSide);
    QWidget::setTabOrder(pbPsgMappingViewPortSide, pbPsgMappingViewPortIso);
    QWidget::setTabOrder(pbPsgMappingViewPortIso, pbClearPsgSplMapping);
    QWidget::setTabOrder(pbClearPsgSplMapping, pbPsgShowDispersion);
    // Jumps from the options of the mapping to the division buttons. The two colour buttons next
    // to them take no focus and so have no place in the chain.
    QWidget::setTabOrder(pbPsgShowDispersion, pbPsg3DbPerDivision);
    QWidget::setTabOrder(pbPsg3DbPerDivision, pbPsg6DbPerDivision);
    QWidget::setTabOrder(pbPsg6DbPerDivision, edSourcesTab_PointSourcesSignalLevel);
    QWidget::setTabOrder(edSourcesTab_PointSourcesSignalLevel, pbPsgSignalLevelDec);
    QWidget::setTabOrder(pbPsgSignalLevelDec, pbPsgSignalLevelInc);
    QWidget::setTabOrder(pbPsgSignalLevelInc, cbxSourcesTab_PointSourcesSignalFrequency);
    QWidget::setTabOrder(cbxSourcesTab_PointSourcesSignalFrequency, cbxSourcesTab_PointSourcesSignalLevelWeighting);
    QWidget::setTabOrder(
        cbxSourcesTab_PointSourcesSignalLevelWeighting, pbSourcesTab_PointSourcesSignalShowInterferences);
    QWidget::setTabOrder(pbSourcesTab_PointSourcesSignalShowInterferences, pbPsgAutocalculate);
    QWidget::setTabOrder(pbPsgAutocalculate, pbPsgRecalculate);
    QWidget::setTabOrder(pbPsgRecalculate, scrollAreaSubArray);
    QWidget::setTabOrder(scrollAreaSubArray, cbxSubArrayMappingShowDispersionOf);
    QWidget::setTabOrder(cbxSubArrayMappingShowDispersionOf, pbSubArray3DbPerDivision);
    QWidget::setTabOrder(pbSubArray3DbPerDivision, pbSubArray6DbPerDivision);
    QWidget::setTabOrder(pbSubArray6DbPerDivision, edSubArraySignalLevel);
    QWidget::setTabOrder(edSubArraySignalLevel, pbSubArraySignalLevelDec);
    QWidget::setTabOrder(pbSubArraySignalLevelDec, pbSubArraySignalLevelInc);
    QWidget::setTabOrder(pbSubArraySignalLevelInc, cbxSourcesTab_SubArraySignalFrequency);
    QWidget::setTabOrder(cbxSourcesTab_SubArraySignalFrequency, cbxPolarPatternFrequency1);
    QWidget::setTabOrder(cbxPolarPatternFrequency1, cbxPolarPatternFrequency2);
    QWidget::setTabOrder(cbxPolarPatternFrequency2, cbxPolarPatternFrequency3);
    // The chain ends with the fourth frequency box. Widgets not named in it, among them the view
    // switches in the headers and the resolution buttons, keep the place that the order of
    // creation gives them.
    QWidget::setTabOrder(cbxPolarPatternFrequency3, cbxPolarPatternFrequency4);

    // Has to come after the widgets are created and the entries added, as it uses the member
    // pointers without checks and names combo box entries by index.
    retranslateUi(sourcesViewClass);

    // Selects the first page of each of the three stacks, in step with the switch buttons that
    // were set to checked above. The slots connected by name don't see these calls, since they are
    // connected in the next statement.
    stackedWidgetSourcesContent->setCurrentIndex(0);
    stackedViewsContainer->setCurrentIndex(0);
    stackedWidgetPsgProfileAndBalloon->setCurrentIndex(0);

    // Connects slots named on_<objectName>_<signal> to the children with that object name, which
    // is why it comes last, when the names are set. Renaming an object breaks such a connection
    // without an error at compile time; at best Qt prints a warning when it runs. Calling it a
    // second time would make the slots run twice.
    QMetaObject::connectSlotsByName(sourcesViewClass);
}

// Sets the visible texts, and can be called again after a change of language, since it only writes
// to widgets that exist. "sourcesViewClass" is the translation context: translation files look up
// a text by context and source string, so changing either one loses the translation. Without a
// matching translation the English text is shown. Starting values such as "0 kg" are written too,
// so after a second call the current figures have to be filled in again.
void Ui_sourcesViewClass::retranslateUi(QWidget* sourcesViewClass)
{
    // Visible only if the form is shown as a window of its own; as a child widget it has no title
    // bar.
    sourcesViewClass->setWindowTitle(QCoreApplication::translate("sourcesViewClass", "Form"));
    lblTension->setText(QCoreApplication::translate("sourcesViewClass", "Load:"));
    // The starting verdict, together with the note on limits and the 0% in the next two lines. It
    // fits the green style of the header. Code that reports a real load replaces all three and the
    // same labels of the compression row.
    lblTensionLoadOk->setText(QCoreApplication::translate("sourcesViewClass", "Load OK"));
    lblTensionBgvLimits->setText(QCoreApplication::translate("sourcesViewClass", "within BGV-C1 limits"));
    lblTensionLoadLimit->setText(QCoreApplication::translate("sourcesViewClass", "0% of load limit"));
    lblCompression->setText(QCoreApplication::translate("sourcesViewClass", "Compression:"));
    lblCompressionLoadOk->setText(QCoreApplication::translate("sourcesViewClass", "Load OK"));
    lblCompressionBgvLimits->setText(QCoreApplication::translate("sourcesViewClass", "within BGV-C1 limits"));
    lblCompressionLoadLimit->setText(QCoreApplication::translate("sourcesViewClass", "0% of load limit"));
    lblSourcesTab_TotalMass->setText(QCoreApplication::translate("sourcesViewClass", "Total weight:"));
    // A starting value with its unit in the text. The program has to write the unit along with the
    // number, as there is no separate label for it.
    lblTotalWeight->setText(QCoreApplication::translate("sourcesViewClass", "0 kg"));
    lblSinglePickpointHoleNumber->setText(QCoreApplication::translate("sourcesViewClass", "Single pickpt. hole no:"));
    lblSinglePickpointHole->setText(QCoreApplication::translate("sourcesViewClass", "0.0"));
    lblSourcesTab_HeightLowestEdge->setText(QCoreApplication::translate("sourcesViewClass", "Height of lowest edge:"));
    lblHeightLowestEdge->setText(QCoreApplication::translate("sourcesViewClass", "0.00 m"));
    lblSinglePickpointHolePosition->setText(
        QCoreApplication::translate("sourcesViewClass", "Single pickpt. hole pos:"));
    lblSinglePickpointPos->setText(QCoreApplication::translate("sourcesViewClass", "0.0 cm"));
    lblSourcesTab_ArrayView->setText(QCoreApplication::translate("sourcesViewClass", "Array View"));
    // Button text for page 0 of the view stack; the next one is for page 1. The caption label in
    // front of the buttons has its own source string with a capital V, so the two are translated
    // separately.
    pbDisplayArrayView->setText(QCoreApplication::translate("sourcesViewClass", "Array view"));
    pbCompressionModeSetup->setText(QCoreApplication::translate("sourcesViewClass", "Grab link position"));
    lblSourcesTab_ArrayViewLegendCenterOfGravityCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Center of gravity"));
    lblSourcesTab_ArrayViewLegendPickpointsCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Pickpoints"));
    lblGrabLinkLegend->setText(QString());
    lblGrabLinkLegendDescription->setText(QString());
    lblSourcesTab_RearpickCaption->setText(QCoreApplication::translate("sourcesViewClass", "Rear pick"));
    lblSourcesTab_FrontpickCaption->setText(QCoreApplication::translate("sourcesViewClass", "Front pick"));
    lblPickpointRearLoad->setText(QCoreApplication::translate("sourcesViewClass", "Load:"));
    lblRearLoad->setText(QCoreApplication::translate("sourcesViewClass", "0 kg"));
    lblPickpointFrontLoad->setText(QCoreApplication::translate("sourcesViewClass", "Load:"));
    lblFrontLoad->setText(QCoreApplication::translate("sourcesViewClass", "0 kg"));
    lblPickpointRearHole->setText(QCoreApplication::translate("sourcesViewClass", "Pickpt. hole:"));
    // The pickpoint fields start at "0" through the same call as the captions. A change of
    // language therefore also resets these two numbers, and they have to be restored from the
    // model afterwards.
    edRearPickpointHole->setText(QCoreApplication::translate("sourcesViewClass", "0"));
    lblPickpointFrontHole->setText(QCoreApplication::translate("sourcesViewClass", "Pickpt. hole:"));
    edFrontPickpointHole->setText(QCoreApplication::translate("sourcesViewClass", "0"));
    lblShowMainArrayTopViewDiagramArrow->setText(QString());
    lblSourcesTab_TopView->setText(QCoreApplication::translate("sourcesViewClass", "Top view"));
    lblShowMainArrayProfileDiagramArrow->setText(QString());
    // Contains a degree sign, which is not ASCII. The source file has to be saved and compiled as
    // UTF-8, because that is the encoding in which translate reads its text. The name 0° is part
    // of the key in the translation files.
    lblSourcesTab_HorizontalAiming->setText(QCoreApplication::translate("sourcesViewClass", "Profile at 0° aiming"));
    lblShowMainArrayDirectSoundDiagramArrow->setText(QString());
    lblSourcesTab_DSL->setText(
        QCoreApplication::translate("sourcesViewClass", "Direct sound level vs. distance / dB SPL"));
    lblShowHorizontalArrayProfileDiagramArrow->setText(QString());
    // The trailing blank belongs to the source string, so a translation is found only if its entry
    // has it too. It leaves room for a name to be added behind the text.
    lblShowHorizontalArrayProfileDiagramHeader->setText(
        QCoreApplication::translate("sourcesViewClass", "Aiming profile of cabinet "));
    lblShowHorizontalArrayPolarDiagramArrow->setText(QString());
    lblShowHorizontalArrayPolarDiagramHeader->setText(
        QCoreApplication::translate("sourcesViewClass", "Free and far field polar pattern"));
    label->setText(QCoreApplication::translate("sourcesViewClass", "Signal selection"));
    // Four captions of the form use the source string "Signal selection". They share one entry in
    // the translation files, so they can't be worded differently by language alone.
    lblMainArraySignalHeader->setText(QCoreApplication::translate("sourcesViewClass", "Signal selection"));
    lblSourcesTab_CurveHiMidCaption->setText(QCoreApplication::translate("sourcesViewClass", "Curve 1:"));
    lblSourcesTab_CurveLoMidCaption->setText(QCoreApplication::translate("sourcesViewClass", "Curve 2:"));
    lblSourcesTab_Curve2WeightingCaption->setText(QCoreApplication::translate("sourcesViewClass", "Weighting:"));
    // Entries are named by index, which works because setupUi added exactly three. Renaming leaves
    // the current index untouched, so the user's choice of weighting survives a change of
    // language.
    cbxSourcesTab_MainArraySignalLevelWeighting->setItemText(
        0, QCoreApplication::translate("sourcesViewClass", "dB linear"));
    cbxSourcesTab_MainArraySignalLevelWeighting->setItemText(1, QCoreApplication::translate("sourcesViewClass", "dBA"));
    cbxSourcesTab_MainArraySignalLevelWeighting->setItemText(2, QCoreApplication::translate("sourcesViewClass", "dBC"));
    lblSourcesTab_MainArraySignalLevelCaption->setText(QCoreApplication::translate("sourcesViewClass", "Level (dBu):"));
    // The level is written as text with one decimal and without its unit, which stands in the
    // caption. Here too, a later call of this method puts the field back to its starting value.
    edSourcesTab_MainArraySignalLevel->setText(QCoreApplication::translate("sourcesViewClass", "0.0"));
    lblSourcesTab_QhProcessedSlot->setText(QCoreApplication::translate("sourcesViewClass", "QH slot:"));
    lblShowPsgSplMappingArrow->setText(QString());
    // States 6 dB, the choice that is checked at the start. If 3 dB is active when this method
    // runs again, the caption has to be set anew. The sub array page uses the same string further
    // down.
    lblSplMappingPointSourceGroupsCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "SPL mapping / 6 dB per division"));
    pbPsgMappingViewPortTop->setText(QCoreApplication::translate("sourcesViewClass", "Top"));
    pbPsgMappingViewPortEnd->setText(QCoreApplication::translate("sourcesViewClass", "End"));
    pbPsgMappingViewPortSide->setText(QCoreApplication::translate("sourcesViewClass", "Side"));
    pbPsgMappingViewPortIso->setText(QCoreApplication::translate("sourcesViewClass", "Iso"));
    pbClearPsgSplMapping->setText(QCoreApplication::translate("sourcesViewClass", "Clear SPL"));
    pbPsgShowDispersion->setText(QCoreApplication::translate("sourcesViewClass", "Dispersion"));
    // The button itself has room for one word, so the tooltip gives the longer explanation. It is
    // the one tooltip set in this form.
    pbPsgShowDispersion->setToolTip(QCoreApplication::translate("sourcesViewClass", "Show source dispersion"));
    lblShowPsgProfileAndBalloonDiagramsArrow->setText(QString());
    pbPsgPofileDiagram->setText(QCoreApplication::translate("sourcesViewClass", "Profile"));
    // Text of the second switch button; it stands for page 1 of the stack below the header.
    pbPsgBalloonDiagram->setText(QCoreApplication::translate("sourcesViewClass", "Attenuation balloon"));
    labelPointSourceAiming->setText(QString());
    labelPointSourceDSL->setText(
        QCoreApplication::translate("sourcesViewClass", "Direct sound level vs. distance / dB SPL"));
    lblArrays_Balloon_LoudspeakerName->setText(QString());
    lblPsgColorScaleHeader->setText(QCoreApplication::translate("sourcesViewClass", "Color"));
    // Just the button for 3 gets its text here. Its neighbour for 6 was labelled in setupUi, while
    // on the sub array page both are named in this method.
    pbPsg3DbPerDivision->setText(QCoreApplication::translate("sourcesViewClass", "3"));
    lblDbPerDivision->setText(QCoreApplication::translate("sourcesViewClass", "dB per division"));
    lblSourcesTab_PointSourcesSignalSectionCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Signal selection"));
    lblSourcesTab_PointSourcesSignalLevelCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Level (dBu):"));
    edSourcesTab_PointSourcesSignalLevel->setText(QCoreApplication::translate("sourcesViewClass", "0.0"));
    lblSourcesTab_PointSourcesSignalFrequencyCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Frequency:"));
    lblSourcesTab_PointSourcesSignalLevelWeightingCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Weighting:"));
    // Same three texts at the same indexes as in the main array's box. Keep both lists in the same
    // order, since the index is what stands for the weighting.
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setItemText(
        0, QCoreApplication::translate("sourcesViewClass", "dB linear"));
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setItemText(
        1, QCoreApplication::translate("sourcesViewClass", "dBA"));
    cbxSourcesTab_PointSourcesSignalLevelWeighting->setItemText(
        2, QCoreApplication::translate("sourcesViewClass", "dBC"));
    pbSourcesTab_PointSourcesSignalShowInterferences->setText(
        QCoreApplication::translate("sourcesViewClass", "Interferences (<= 163 Hz)"));
    lblSourcesTab_PointSourcesSplSectionCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "SPL calculation"));
    lblSourcesTab_PointSourcesHighestSplCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Highest SPL:"));
    // Dashes in place of a number show that no result is there yet; "0 dB" could be read as a real
    // level.
    lblPointSourcesHighestSpl->setText(QCoreApplication::translate("sourcesViewClass", "--- dB"));
    pbPsgAutocalculate->setText(QCoreApplication::translate("sourcesViewClass", "Autocalculate"));
    pbPsgRecalculate->setText(QCoreApplication::translate("sourcesViewClass", "Recalculate"));
    lblSplMappingSubArrayCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "SPL mapping / 6 dB per division"));
    lblSubArraySplMappingResolution->setText(QCoreApplication::translate("sourcesViewClass", "Resolution:"));
    // Names the resolution pair. The pressed state isn't touched here, so the chosen resolution
    // stays as it is when the texts are set again.
    pbSubArraySplMappingResolutionHigh->setText(QCoreApplication::translate("sourcesViewClass", "High"));
    pbSubArraySplMappingResolutionLow->setText(QCoreApplication::translate("sourcesViewClass", "Low"));
    lblSourcesTab_SubArrayMappingShowDispersionOf->setText(
        QCoreApplication::translate("sourcesViewClass", "Show disp. of:"));
    lblSubArrayColorScaleHeader->setText(QCoreApplication::translate("sourcesViewClass", "Color"));
    pbSubArray3DbPerDivision->setText(QCoreApplication::translate("sourcesViewClass", "3"));
    pbSubArray6DbPerDivision->setText(QCoreApplication::translate("sourcesViewClass", "6"));
    lblSubArrayDbPerDivision->setText(QCoreApplication::translate("sourcesViewClass", "dB per division"));
    lblSubArraySignalSectionCaption->setText(QCoreApplication::translate("sourcesViewClass", "Signal selection"));
    lblSubArraySignalLevelCaption->setText(QCoreApplication::translate("sourcesViewClass", "Level (dBu):"));
    lblSubArraySignalFrequencyCaption->setText(QCoreApplication::translate("sourcesViewClass", "Frequency:"));
    // The seven frequencies run in rising order, from 32 Hz at index 0 to 125 Hz at index 6. These
    // are display texts and go through translation, so code should identify a frequency by its
    // index and not by comparing the text.
    cbxSourcesTab_SubArraySignalFrequency->setItemText(0, QCoreApplication::translate("sourcesViewClass", "32 Hz"));
    cbxSourcesTab_SubArraySignalFrequency->setItemText(1, QCoreApplication::translate("sourcesViewClass", "40 Hz"));
    cbxSourcesTab_SubArraySignalFrequency->setItemText(2, QCoreApplication::translate("sourcesViewClass", "50 Hz"));
    cbxSourcesTab_SubArraySignalFrequency->setItemText(3, QCoreApplication::translate("sourcesViewClass", "63 Hz"));
    cbxSourcesTab_SubArraySignalFrequency->setItemText(4, QCoreApplication::translate("sourcesViewClass", "80 Hz"));
    cbxSourcesTab_SubArraySignalFrequency->setItemText(5, QCoreApplication::translate("sourcesViewClass", "100 Hz"));
    cbxSourcesTab_SubArraySignalFrequency->setItemText(6, QCoreApplication::translate("sourcesViewClass", "125 Hz"));
    lblSourcesTab_PolarPatternCaption->setText(
        QCoreApplication::translate("sourcesViewClass", "Free and far field polar pattern"));
    // Indexes 0 to 5 carry the same frequencies as the box above, but from 6 on the lists part.
    // The four polar pattern boxes repeat one list, so a change of an entry has to be made four
    // times, with the count in setupUi if the number changes.
    cbxPolarPatternFrequency1->setItemText(0, QCoreApplication::translate("sourcesViewClass", "32 Hz"));
    cbxPolarPatternFrequency1->setItemText(1, QCoreApplication::translate("sourcesViewClass", "40 Hz"));
    cbxPolarPatternFrequency1->setItemText(2, QCoreApplication::translate("sourcesViewClass", "50 Hz"));
    cbxPolarPatternFrequency1->setItemText(3, QCoreApplication::translate("sourcesViewClass", "63 Hz"));
    cbxPolarPatternFrequency1->setItemText(4, QCoreApplication::translate("sourcesViewClass", "80 Hz"));
    cbxPolarPatternFrequency1->setItemText(5, QCoreApplication::translate("sourcesViewClass", "100 Hz"));
    cbxPolarPatternFrequency1->setItemText(6, QCoreApplication::translate("sourcesViewClass", "oct.40 Hz"));
    cbxPolarPatternFrequency1->setItemText(7, QCoreApplication::translate("sourcesViewClass", "oct.80 Hz"));
    // The last entry switches the curve off. It stands at index 8, so code that turns an index
    // into a frequency has to treat it separately and not look it up in a table of frequencies.
    cbxPolarPatternFrequency1->setItemText(8, QCoreApplication::translate("sourcesViewClass", "off"));
    cbxPolarPatternFrequency2->setItemText(0, QCoreApplication::translate("sourcesViewClass", "32 Hz"));
    cbxPolarPatternFrequency2->setItemText(1, QCoreApplication::translate("sourcesViewClass", "40 Hz"));
    cbxPolarPatternFrequency2->setItemText(2, QCoreApplication::translate("sourcesViewClass", "50 Hz"));
    cbxPolarPatternFrequency2->setItemText(3, QCoreApplication::translate("sourcesViewClass", "63 Hz"));
    cbxPolarPatternFrequency2->setItemText(4, QCoreApplication::translate("sourcesViewClass", "80 Hz"));
    cbxPolarPatternFrequency2->setItemText(5, QCoreApplication::translate("sourcesViewClass", "100 Hz"));
    cbxPolarPatternFrequency2->setItemText(6, QCoreApplication::translate("sourcesViewClass", "oct.40 Hz"));
    cbxPolarPatternFrequency2->setItemText(7, QCoreApplication::translate("sourcesViewClass", "oct.80 Hz"));
    cbxPolarPatternFrequency2->setItemText(8, QCoreApplication::translate("sourcesViewClass", "off"));
    cbxPolarPatternFrequency3->setItemText(0, QCoreApplication::translate("sourcesViewClass", "32 Hz"));
    cbxPolarPatternFrequency3->setItemText(1, QCoreApplication::translate("sourcesViewClass", "40 Hz"));
    cbxPolarPatternFrequency3->setItemText(2, QCoreApplication::translate("sourcesViewClass", "50 Hz"));
    cbxPolarPatternFrequency3->setItemText(3, QCoreApplication::translate("sourcesViewClass", "63 Hz"));
    cbxPolarPatternFrequency3->setItemText(4, QCoreApplication::translate("sourcesViewClass", "80 Hz"));
    cbxPolarPatternFrequency3->setItemText(5, QCoreApplication::translate("sourcesViewClass", "100 Hz"));
    cbxPolarPatternFrequency3->setItemText(6, QCoreApplication::translate("sourcesViewClass", "oct.40 Hz"));
    cbxPolarPatternFrequency3->setItemText(7, QCoreApplication::translate("sourcesViewClass", "oct.80 Hz"));
    cbxPolarPatternFrequency3->setItemText(8, QCoreApplication::translate("sourcesViewClass", "off"));
    // The fourth box completes the set. The current index of each box stays as it was, because
    // setItemText changes the text and not the selection.
    cbxPolarPatternFrequency4->setItemText(0, QCoreApplication::translate("sourcesViewClass", "32 Hz"));
    cbxPolarPatternFrequency4->setItemText(1, QCoreApplication::translate("sourcesViewClass", "40 Hz"));
    cbxPolarPatternFrequency4->setItemText(2, QCoreApplication::translate("sourcesViewClass", "50 Hz"));
    cbxPolarPatternFrequency4->setItemText(3, QCoreApplication::translate("sourcesViewClass", "63 Hz"));
    cbxPolarPatternFrequency4->setItemText(4, QCoreApplication::translate("sourcesViewClass", "80 Hz"));
    cbxPolarPatternFrequency4->setItemText(5, QCoreApplication::translate("sourcesViewClass", "100 Hz"));
    cbxPolarPatternFrequency4->setItemText(6, QCoreApplication::translate("sourcesViewClass", "oct.40 Hz"));
    cbxPolarPatternFrequency4->setItemText(7, QCoreApplication::translate("sourcesViewClass", "oct.80 Hz"));
    cbxPolarPatternFrequency4->setItemText(8, QCoreApplication::translate("sourcesViewClass", "off"));
}
