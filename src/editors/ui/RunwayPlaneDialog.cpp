/*
 * Edits the DYN2 section's single plane on the runway dialog's working copy. The type box offers
 * "None" plus the first four dynamic types, and the chosen type decides how many of the five
 * colour boxes show. The constructor builds the widgets, binds them with bindTable, then tidies
 * the bound values (padding colour codes, defaulting an unknown density) before it selects the
 * type item. Changing the type re-runs showType and marks the dialog changed. writeMore then
 * writes the type code and the section's presence flag, or puts back the section saved at
 * construction when "None" is chosen.
 */
#include "RunwayPlaneDialog.h"

#include "ColourBox.h"

#include "editors/SimColours.h"
#include "editors/DynamicTypes.h"
#include "editors/RunwayEditorTables.h"
#include "model/PropertyRows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veldrin {

namespace {

// The plane can be any of the first four dynamic types (no truck).
constexpr int kPlaneTypes = 4;

const char *const kDensityItems[] = {"Very sparse", "Sparse", "Normal", "Dense", "Very dense"};

} // namespace

RunwayPlaneDialog::RunwayPlaneDialog(const DialogServices &services, int fsVersion, EditCopy working,
                                     Commit commit, QWidget *parent)
    : EditorDialog(services, 746, std::move(working), std::move(commit), parent)
{
    const bool fr = french();
    setWindowTitle(QStringLiteral("Dyn2"));
    setErrorTitle(QStringLiteral("Veldrin"));
    // Saved before any field is bound, so that writeMore can put the section back exactly as it
    // came when the plane is removed. With no DYN2 table the saved copy stays empty.
    if (const PropertyTable *section = copy().table(Section::Dyn2))
        m_original = *section;

    auto *layout = new QVBoxLayout(this);
    auto *typeRow = new QHBoxLayout;
    auto *typeLabel = new QLabel(Utf8("Type :"), this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboType"));
    m_type->addItem(Utf8("None"));
    const auto types = DynamicTypes();
    // Item 0 is "None", so item n stands for dynamic type n-1. typeItem, showType and writeMore
    // all rely on this offset of one.
    for (int i = 0; i < kPlaneTypes; ++i)
        m_type->addItem(Utf8(types[size_t(i)].name));
    typeLabel->setBuddy(m_type);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(m_type, 1);
    layout->addLayout(typeRow);

    auto *middle = new QHBoxLayout;
    layout->addLayout(middle);

    // Colours: the boxes keep their places while hidden, so the dialog does
    // not change its size with the type.
    auto *colours = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        m_labels[size_t(i)] = new QLabel(QStringLiteral("Couleur %1 :").arg(i + 1), this);
        auto *box = new ColourBox(services, fsVersion, this);
        box->setObjectName(QStringLiteral("TextCouleur%1").arg(i + 1));
        m_boxes[size_t(i)] = box;
        for (QWidget *w : {static_cast<QWidget *>(m_labels[size_t(i)]), static_cast<QWidget *>(box)}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        colours->addWidget(m_labels[size_t(i)], i, 0);
        colours->addWidget(box, i, 1);
    }
    // Row 5 takes all spare height, so the five colour rows stay packed at the top whatever the
    // dialog's size.
    colours->setRowStretch(5, 1);
    middle->addLayout(colours);

    m_detail = new QGroupBox(fr ? Utf8("Détail") : Utf8("Detail level"), this);
    m_detail->setObjectName(QStringLiteral("FrameDetail"));
    auto *detailBox = new QVBoxLayout(m_detail);
    for (int i = 0; i < 5; ++i) {
        auto *option = new QRadioButton(Utf8(kDensityItems[i]), m_detail);
        option->setObjectName(QStringLiteral("OptionDet%1").arg(i + 1));
        detailBox->addWidget(option);
    }
    middle->addWidget(m_detail, 1);

    m_comment = new QGroupBox(fr ? Utf8("Description") : Utf8("Comment"), this);
    auto *commentBox = new QVBoxLayout(m_comment);
    auto *comment = new QLineEdit(m_comment);
    comment->setObjectName(QStringLiteral("TextComment"));
    commentBox->addWidget(comment);
    layout->addWidget(m_comment);
    layout->addWidget(makeButtons());
    setMinimumWidth(380);

    bindTable(RunwayPlaneFields());

    // A shown box holds its code on two characters.
    for (ColourBox *box : m_boxes)
        box->setText(PaddedColourCell(box->text()));
    // A density word the options do not know reads as the sparsest.
    if (value("FrameDetail").item < 0)
        if (auto *first = m_detail->findChild<QRadioButton *>(QStringLiteral("OptionDet1")))
            first->setChecked(true);

    // An unknown type word gives item -1, which leaves the box with no current item. showType(-1)
    // then hides every colour box but keeps the detail and comment groups enabled.
    m_type->setCurrentIndex(typeItem());
    showType(m_type->currentIndex());
    // Connected only after the first showType, so setting the initial item does not mark the
    // dialog as changed.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int item) {
        showType(item);
        markChanged();
    });
}

int RunwayPlaneDialog::typeItem() const
{
    // No sections at all, or a cleared DYN2 flag, reads as "None" whatever the section's rows
    // hold.
    if (!copy().hasSections() || !copy().sections().dyn2Present)
        return 0;
    const PropertyTable *section = copy().table(Section::Dyn2);
    const int type = section ? DynamicTypeIndex(section->text(rows::dyn2::TYPE, 1)) : -1;
    // Example: a word found at index 2 gives item 3. An index of 4 or more, past the offered
    // types, or a word not found (-1) gives -1.
    return type >= 0 && type < kPlaneTypes ? type + 1 : -1;
}

void RunwayPlaneDialog::showType(int item)
{
    // Items 0 and -1 show no boxes. Item n shows as many boxes as type n-1 lists, e.g. 3 shows
    // Couleur 1 to 3. item - 1 is only used as an index when a box is visible, which needs item >=
    // 1.
    const int shown = item >= 1 ? DynamicTypes()[size_t(item - 1)].colourBoxes : 0;
    for (int i = 0; i < 5; ++i) {
        const bool visible = i < shown;
        m_labels[size_t(i)]->setVisible(visible);
        m_boxes[size_t(i)]->setVisible(visible);
        m_boxes[size_t(i)]->setToolTip(visible ? Utf8(DynamicTypes()[size_t(item - 1)].parts[size_t(i)]) : QString());
    }
    const bool none = item == 0;
    m_detail->setEnabled(!none);
    m_comment->setEnabled(!none);
    // Only the widget is cleared here; on OK writeMore restores the saved section anyway.
    if (none)
        if (auto *comment = m_comment->findChild<QLineEdit *>(QStringLiteral("TextComment")))
            comment->clear();
}

void RunwayPlaneDialog::writeMore(EditCopy &working)
{
    // A copy without sections has no DYN2 table or flag to change.
    if (!working.hasSections())
        return;
    PropertyTable *section = working.table(Section::Dyn2);
    const int item = m_type->currentIndex();
    if (item == 0) {
        // No plane: the section goes, its rows stay as they were.
        *section = m_original;
        working.sections().dyn2Present = false;
        return;
    }
    // A word the box does not offer stays as it is.
    if (item >= 1)
        section->set(rows::dyn2::TYPE, 1, Cell(QString::fromLatin1(DynamicTypes()[size_t(item - 1)].code)));
    // Every item but "None" marks the section present, including -1, whose type word is left as it
    // was.
    working.sections().dyn2Present = true;
}

} // namespace veldrin
