/*
 * Builds two dialogs. One is a texture picker that shows coded options with colour samples and
 * returns the chosen code. The other edits the General, Reference and Scene sections. The editor
 * binds the GeneralFields table, then handles by hand what the table leaves out: the Europe
 * compatibility flag, the comment, the layer and the synthetic scenery (block count and texture
 * code). acceptRequested fills empty boxes that stand for zero and runs the table's refusals
 * before the base OK path calls checkMore and writeMore. While typing, the reference point drives
 * a magnetic variation read from the simulator's grid file. Focus on the name and layer boxes
 * looks up the Scenery.cfg layer for FS2000.
 */
#include "GeneralEditor.h"

#include "editors/SectionEditorTables.h"
#include "generator/SceneryCfg.h"
#include "mapview/session/DesignSession.h"
#include "model/MagVar.h"
#include "model/Numbers.h"
#include "model/PropertyRows.h"
#include "model/Version.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace veldrin {

namespace {

constexpr int kGeneralHelp = 310;
constexpr int kPickerHelp = 315;

// A number as a caption shows it: a leading blank when it is not negative.
QString signedText(int value)
{
    // For example, -3 gives "-3" and 3 gives " 3", so signed values line up in the messages.
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

// The picker's options: the code and its item text.
struct PickerItem
{
    // Compared with the upper-cased code passed to the picker, so "0a" matches "0A".
    const char *code;
    const char *text;
    QRgb swatch;   // the colour of the sample behind the option
};

// The order of this table is the order of the options in the grid and of their button ids.
constexpr PickerItem kPickerItems[] = {
    {"0000", "transparent", 0xffd8d8d8}, {"00", "00 water.r8", 0xff2f5f9f}, {"01", "01 broad.r8", 0xff3f7f3f},
    {"02", "02 needle.r8", 0xff2f5f3f},  {"03", "03 trop.r8", 0xff4f9f3f},  {"04", "04 crops.r8", 0xffb7a85f},
    {"05", "05 prairie.r8", 0xff8fb75f}, {"06", "06 arid.r8", 0xffc7a56f},  {"07", "07 desert.r8", 0xffe3cf8f},
    {"08", "08 tundra.r8", 0xff9fa78f},  {"09", "09 ice.r8", 0xffeff3ff},   {"0A", "0A swamp.r8", 0xff5f6f3f},
    {"0B", "0B paris.r8", 0xff8f8f8f},   {"80", "80 farm.r8", 0xff9faf5f},  {"81", "81 city.r8", 0xff7f7f7f},
    {"82", "82 medcity.r8", 0xff8f8a80}, {"83", "83 burb.r8", 0xff9f9f7f},  {"84", "84 lake.r8", 0xff3f6faf},
    {"85", "85 burb2.r8", 0xffa7a07f},   {"86", "86 burb3.r8", 0xffafa787}, {"87", "87 farm.r8", 0xffa7b76f},
};

// A small sample of a texture's colour beside its option.
QLabel *swatch(QWidget *parent, QRgb colour)
{
    // The sample is 28 by 16 pixels: the colour, darker diagonal stripes and a black border.
    QPixmap sample(28, 16);
    sample.fill(QColor::fromRgb(colour));
    QPainter painter(&sample);
    painter.setPen(QColor::fromRgb(colour).darker(140));
    // Starting at x = -16, each stripe runs from the bottom up 16 pixels to the right, so the
    // stripes reach the left edge as well; they repeat every 6 pixels.
    for (int x = -16; x < 28; x += 6)
        painter.drawLine(x, 16, x + 16, 0);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 27, 15);
    auto *label = new QLabel(parent);
    label->setPixmap(sample);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------
// The texture picker

SyntheticTexturePicker::SyntheticTexturePicker(const DialogServices &services, const QString &code, QWidget *parent)
    : DialogBase(services, kPickerHelp, parent)
{
    const bool fr = french();
    setWindowTitle(EnglishOrFrench(fr, "Synthetic scenery type", "Type de paysage synthétique"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    m_options = new QButtonGroup(this);
    // When no option's code matches, nothing is checked and code() returns empty, which
    // chooseTexture treats as no choice.
    const QString wanted = code.trimmed().toUpper();
    constexpr int rowsPerColumn = 7;
    int i = 0;
    for (const PickerItem &item : kPickerItems) {
        auto *option = new QRadioButton(Utf8(item.text), frame);
        option->setObjectName(QStringLiteral("OptionSynth_") + QLatin1String(item.code));
        option->setProperty("code", QLatin1String(item.code));
        m_options->addButton(option, i);
        const int row = i % rowsPerColumn;
        // Each option takes two grid columns, its sample and its button, seven rows per column
        // pair. For example, item 9 goes to row 2, columns 2 and 3.
        const int column = 2 * (i / rowsPerColumn);
        grid->addWidget(swatch(frame, item.swatch), row, column);
        grid->addWidget(option, row, column + 1);
        if (wanted == QLatin1String(item.code))
            option->setChecked(true);
        ++i;
    }
    grid->setHorizontalSpacing(8);
    layout->addWidget(frame);
    layout->addWidget(makeButtons());
    setInitialDefault(okButton());
}

QString SyntheticTexturePicker::code() const
{
    QAbstractButton *checked = m_options->checkedButton();
    // The code is read from the property set on the button, not from its text.
    return checked ? checked->property("code").toString() : QString();
}

QRadioButton *SyntheticTexturePicker::option(const QString &code) const
{
    // Looks the button up by object name, so the code is upper-cased to match the names built
    // above.
    return findChild<QRadioButton *>(QStringLiteral("OptionSynth_") + code.toUpper());
}

// ---------------------------------------------------------------------------
// The general editor

QString GeneralEditor::captionFor(bool french)
{
    return QStringLiteral("Veldrin ") + VersionText() + (french ? Utf8(" Section Général") : Utf8(" Section General"));
}

QString GeneralEditor::mapScaleText(double scale)
{
    QLocale locale;
    // Group separators are forced on, so a large ratio is grouped according to the default
    // locale's digit grouping.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const double ratio = std::round(scale * 10000);
    // A non-finite ratio, or one whose magnitude reaches 1e15 and so cannot be held as a 64-bit
    // integer, is shown as 0. For example, 2.5 gives 25000, shown grouped after " 1 : ".
    const qint64 shown = std::isfinite(ratio) && std::abs(ratio) < 1e15 ? qint64(ratio) : 0;
    return QStringLiteral(" 1 : ") + locale.toString(shown);
}

GeneralEditor::GeneralEditor(const DialogServices &services, EditCopy working, const SectionContext &context,
                             Commit commit, QWidget *parent)
    : EditorDialog(services, kGeneralHelp, std::move(working), std::move(commit), parent), m_context(context)
{
    const bool fr = french();
    setWindowTitle(captionFor(fr));
    const SectionsState &sections = copy().sections();
    const PropertyTable &general = sections.sections[size_t(Section::General)];
    const PropertyTable &scene = sections.sections[size_t(Section::Scene)];

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The label's buddy is the first line edit inside the field when there is one, so the mnemonic
    // of a composite row focuses the edit rather than its container.
    auto addRow = [](QGridLayout *grid, int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, field->parentWidget());
        label->setBuddy(field->findChild<QLineEdit *>() ? field->findChild<QLineEdit *>() : field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        return label;
    };

    // General.
    auto *generalBox = new QGroupBox(EnglishOrFrench(fr, "General", "Général"), this);
    auto *generalGrid = new QGridLayout(generalBox);
    auto *author = Named(new QLineEdit(generalBox), "TextGeneralAuteur");
    // Wide enough for 34 characters in the current font.
    author->setMinimumWidth(author->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('x'))));
    addRow(generalGrid, 0, EnglishOrFrench(fr, "&Author :", "&Auteur :"), author);
    auto *scale = ShortLineEdit(generalBox, "TextGeneralEchelle", 5);
    m_mapScale = Named(new QLabel(generalBox), "lblMapScale");
    m_mapScale->installEventFilter(this);
    addRow(generalGrid, 1, EnglishOrFrench(fr, "&Scale :", "&Echelle :"),
           WidgetRow(generalBox, {scale, new QLabel(EnglishOrFrench(fr, "centimeters / 100 meters", "centimètres / 100 mètres"),
                                                    generalBox),
                                  m_mapScale}));
    auto *compatible = Named(new QCheckBox(EnglishOrFrench(fr, "Com&patible Europe x sceneries", "Com&patible Scènes Europe x"),
                                           generalBox),
                             "CheckGeneralCompatible");
    generalGrid->addWidget(compatible, 2, 1);
    auto *range = ShortLineEdit(generalBox, "TextGeneralRange", 5);
    auto *rangeUnit = Named(new QComboBox(generalBox), "ComboGeneralRange");
    addRow(generalGrid, 3, Utf8("&Range :"), WidgetRow(generalBox, {range, rangeUnit}));
    auto *commentBox = new QGroupBox(EnglishOrFrench(fr, "Co&mment", "Co&mmentaire"), generalBox);
    auto *commentLayout = new QVBoxLayout(commentBox);
    m_comment = Named(new QPlainTextEdit(commentBox), "TextGeneralComment");
    // Tab moves focus on instead of typing a tab into the comment; the height fits four lines plus
    // 12 pixels.
    m_comment->setTabChangesFocus(true);
    m_comment->setFixedHeight(m_comment->fontMetrics().lineSpacing() * 4 + 12);
    commentLayout->addWidget(m_comment);
    generalGrid->addWidget(commentBox, 4, 0, 1, 2);
    generalGrid->setColumnStretch(1, 1);
    left->addWidget(generalBox);

    // Reference point.
    auto *referenceBox = new QGroupBox(EnglishOrFrench(fr, "Reference point", "Point de référence"), this);
    auto *referenceGrid = new QGridLayout(referenceBox);
    // Adds one coordinate row: hemisphere box, degrees, minutes, and the seconds box, which is
    // built but hidden.
    auto coordinate = [&](int row, const QString &caption, const char *hemisphere, const char *degrees,
                          const char *minutes, const char *seconds) {
        auto *box = Named(new QComboBox(referenceBox), hemisphere);
        auto *deg = ShortLineEdit(referenceBox, degrees, 3);
        auto *min = ShortLineEdit(referenceBox, minutes, 8);
        // The seconds are kept in the minutes' fraction; their box stays hidden.
        auto *sec = ShortLineEdit(referenceBox, seconds, 4);
        sec->setVisible(false);
        auto *label = new QLabel(caption, referenceBox);
        label->setBuddy(box);
        referenceGrid->addWidget(label, row, 0);
        referenceGrid->addWidget(WidgetRow(referenceBox, {box, deg, new QLabel(Utf8("deg."), referenceBox), min,
                                                          new QLabel(Utf8("min."), referenceBox), sec}),
                                 row, 1);
    };
    coordinate(0, Utf8("&Latitude :"), "ComboLat", "TextLatDeg", "TextLatMin", "TextLatSec");
    coordinate(1, Utf8("Lon&gitude :"), "ComboLon", "TextLonDeg", "TextLonMin", "TextLonSec");
    auto *note = new QLabel(Utf8("To be consistent with FS2000, all Lat/Long is shown in Degress and Decimal Minutes only."),
                            referenceBox);
    note->setWordWrap(true);
    referenceGrid->addWidget(note, 2, 0, 1, 2);
    referenceGrid->setColumnStretch(1, 1);
    left->addWidget(referenceBox);
    left->addStretch(1);

    // Scenery.
    auto *sceneBox = new QGroupBox(EnglishOrFrench(fr, "Scenery", "Scène"), this);
    auto *sceneGrid = new QGridLayout(sceneBox);
    addRow(sceneGrid, 0, EnglishOrFrench(fr, "&Name :", "&Nom :"), ShortLineEdit(sceneBox, "TextSceneNom", 20));
    addRow(sceneGrid, 1, Utf8("ID:"), ShortLineEdit(sceneBox, "txtID", 12));
    addRow(sceneGrid, 2, Utf8("Group:"), ShortLineEdit(sceneBox, "txtGroup", 12));
    addRow(sceneGrid, 3, Utf8("Layer:"), ShortLineEdit(sceneBox, "txtLayer", 6));
    auto *altitude = ShortLineEdit(sceneBox, "TextSceneAltitude", 5);
    auto *altitudeUnit = Named(new QComboBox(sceneBox), "ComboSceneAltitude");
    addRow(sceneGrid, 4, Utf8("A&ltitude (MSL) :"), WidgetRow(sceneBox, {altitude, altitudeUnit}));
    addRow(sceneGrid, 5, EnglishOrFrench(fr, "&Mag. var. :", "Cor. ma&g. :"),
           WidgetRow(sceneBox, {ShortLineEdit(sceneBox, "TextSceneCormag", 5), new QLabel(Utf8("deg."), sceneBox)}));
    m_magDec = Named(new QLabel(sceneBox), "lblFSMagDec");
    m_magDec->setWordWrap(true);
    sceneGrid->addWidget(m_magDec, 6, 0, 1, 2);
    addRow(sceneGrid, 7, EnglishOrFrench(fr, "Latitude co&verage :", "Cou&verture en latitude :"),
           WidgetRow(sceneBox, {ShortLineEdit(sceneBox, "TextSceneCoverage", 5), new QLabel(Utf8("deg."), sceneBox)}));

    auto *synthBox = new QGroupBox(EnglishOrFrench(fr, "Synthetic scenery", "Paysage synthétique"), sceneBox);
    auto *synthGrid = new QGridLayout(synthBox);
    synthGrid->addWidget(new QLabel(EnglishOrFrench(fr, "Blocks :", "Blocs :"), synthBox), 0, 0);
    m_blocks = new QButtonGroup(this);
    auto *blockRow = new QHBoxLayout;
    // Each button's id is its number of blocks and "No" is 0, so checkedId() gives the block count
    // that writeMore stores.
    const struct { const char *name; const char *english; const char *french; int id; } blockItems[] = {
        {"OptionSynth5", "5x5", "5x5", 5}, {"OptionSynth3", "3x3", "3x3", 3},
        {"OptionSynth1", "1", "1", 1},     {"OptionSynthNo", "No", "Non", 0}};
    for (const auto &item : blockItems) {
        auto *option = Named(new QRadioButton(EnglishOrFrench(fr, item.english, item.french), synthBox), item.name);
        m_blocks->addButton(option, item.id);
        blockRow->addWidget(option);
    }
    blockRow->addStretch(1);
    synthGrid->addLayout(blockRow, 0, 1);
    m_synthTypeLabel = new QLabel(Utf8("Type :"), synthBox);
    synthGrid->addWidget(m_synthTypeLabel, 1, 0);
    m_synthType = Named(new QLineEdit(synthBox), "TextSynthType");
    m_synthType->setReadOnly(true);
    m_choose = Named(new QPushButton(EnglishOrFrench(fr, "C&hoose", "C&hoisir"), synthBox), "Command4");
    m_choose->setAutoDefault(false);
    synthGrid->addWidget(WidgetRow(synthBox, {m_synthType, m_choose}, false), 1, 1);
    sceneGrid->addWidget(synthBox, 8, 0, 1, 2);
    sceneGrid->setColumnStretch(1, 1);
    right->addWidget(sceneBox);
    right->addStretch(1);

    layout->addWidget(makeButtons());

    // Binds each field of the table to the child of its name, with the unit box GeneralUnitBoxOf
    // gives for it, if any.
    for (const FieldEntry &field : GeneralFields()) {
        const QString name = QString::fromLatin1(field.control);
        const char *unitName = GeneralUnitBoxOf(field.control);
        bind(field, findChild<QWidget *>(name),
             unitName ? findChild<QComboBox *>(QString::fromLatin1(unitName)) : nullptr);
    }
    // A stored elevation unit beginning with "F" is feet.
    if (SceneAltitudeUnit(scene.text(rows::scene::ALTITUDE, 2)) == 1)
        altitudeUnit->setCurrentIndex(1);

    // What the table does not say.
    compatible->setChecked(general.text(rows::general::COMPATIBLE, 1).trimmed().toUpper()
                           == QLatin1String("EUROPE1"));
    // clicked is emitted only on user action, so loading the state above does not mark the dialog
    // changed.
    connect(compatible, &QCheckBox::clicked, this, [this] { markChanged(); });
    m_commentShown = general.text(rows::general::COMMENT1, 1);
    m_comment->setPlainText(m_commentShown);
    // Read back from the widget so that writeMore compares against the widget's own form of the
    // text, and an untouched comment is not rewritten.
    m_commentShown = m_comment->toPlainText();
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });

    // The ratio label follows every edit of the scale box.
    m_mapScale->setText(mapScaleText(ParseNumber(scale->text())));
    connect(scale, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_mapScale->setText(mapScaleText(ParseNumber(text))); });

    // The simulator's variation follows the reference point typed; the grid
    // file is looked for once.
    m_gridFile = FindMagneticGridFile(m_context.fsDirectory);
    // Shown once now and again whenever a degrees, minutes or hemisphere control changes, so the
    // variation follows unsaved typing.
    showSimulatorVariation();
    for (const char *name : {"TextLatDeg", "TextLatMin", "TextLonDeg", "TextLonMin"})
        connect(findChild<QLineEdit *>(QString::fromLatin1(name)), &QLineEdit::textChanged, this,
                [this] { showSimulatorVariation(); });
    for (const char *name : {"ComboLat", "ComboLon"})
        connect(findChild<QComboBox *>(QString::fromLatin1(name)), &QComboBox::currentIndexChanged, this,
                [this] { showSimulatorVariation(); });

    // Synthetic scenery: before FS2000 as stored; from FS2000 on "No" is shown.
    const QString stored = scene.text(rows::scene::PAYSAGE, 1).trimmed();
    const bool fs2000 = m_context.fs2000OrLater();
    // The ID, group and layer boxes are usable only from FS2000 on.
    for (const char *name : {"txtID", "txtGroup", "txtLayer"})
        findChild<QLineEdit *>(QString::fromLatin1(name))->setEnabled(fs2000);
    // From FS2000 on, the stored scenery is ignored and the dialog starts at "No".
    if (!fs2000 && stored.toUpper() != QLatin1String("NO")) {
        m_code = stored;
        const int blocks = int(scene.number(rows::scene::PAYSAGE, 2));
        // A stored block count with no matching button (for example 4) leaves no block option
        // checked, while the code still shows.
        if (QAbstractButton *option = m_blocks->button(blocks); option && blocks != 0)
            option->setChecked(true);
    } else {
        m_code = QStringLiteral("NO");
        m_blocks->button(0)->setChecked(true);
    }
    showSynthetic();
    connect(m_blocks, &QButtonGroup::idClicked, this, [this](int id) { blocksChosen(id); });
    connect(m_choose, &QPushButton::clicked, this, [this] { chooseTexture(); });
}

void GeneralEditor::showSynthetic()
{
    // Everything except "NO" (in any case) counts as a texture code and enables the type controls.
    const bool on = m_code.toUpper() != QLatin1String("NO");
    m_synthTypeLabel->setEnabled(on);
    m_synthType->setEnabled(on);
    m_choose->setEnabled(on);
    m_synthType->setText(SyntheticTextureLabel(m_code));
}

void GeneralEditor::blocksChosen(int id)
{
    // Marks the synthetic scenery as changed so writeMore rewrites it even when the same option is
    // clicked again.
    m_syntheticChanged = true;
    if (id == 0)
        m_code = QStringLiteral("NO");
    else if (m_code.toUpper() == QLatin1String("NO"))
        m_code = QStringLiteral("80");
    showSynthetic();
    markChanged();
}

void GeneralEditor::chooseTexture()
{
    // Guards the slot, so with "No" chosen the picker never opens.
    if (!m_choose->isEnabled())
        return;
    SyntheticTexturePicker picker(services(), m_code, this);
    // Cancel, or an accepted picker with nothing checked, leaves the code as it was.
    if (picker.exec() != QDialog::Accepted || picker.code().isEmpty())
        return;
    // The choice stays in the dialog until OK.
    m_code = picker.code();
    // Marks the synthetic scenery as changed so writeMore writes the new code even if the block
    // option was never clicked.
    m_syntheticChanged = true;
    showSynthetic();
    markChanged();
}

bool GeneralEditor::simulatorVariation(int &variation) const
{
    // No grid file, or one that cannot be opened, means the variation is unknown; the file is
    // reopened on every call.
    if (m_gridFile.isEmpty())
        return false;
    QFile grid(m_gridFile);
    if (!grid.open(QIODevice::ReadOnly))
        return false;
    auto whole = [this](const char *hemisphere, const char *degrees, const char *minutes) {
        const double value = ParseNumber(this->value(degrees).text) + ParseNumber(this->value(minutes).text) / 60.0;
        // Rounded half to even: 44° 30' is 44.5 and gives 44, while 45° 30' gives 46. The second
        // item of the hemisphere box makes the value negative.
        const double rounded = RoundHalfEven(value);
        return int(this->value(hemisphere).item == 1 ? -rounded : rounded);
    };
    variation = GridMagneticVariation(grid, whole("ComboLat", "TextLatDeg", "TextLatMin"),
                                      whole("ComboLon", "TextLonDeg", "TextLonMin"));
    return true;
}

void GeneralEditor::showSimulatorVariation()
{
    int variation = 0;
    if (simulatorVariation(variation))
        m_magDec->setText(Utf8("Magnetic Declination in FS is: ") + signedText(variation) + Utf8(" (East is Negative)"));
    else
        m_magDec->setText(Utf8("Magnetic Declination in FS is not known: the simulator folder has no magnetic grid."));
}

bool GeneralEditor::testFields()
{
    // Fields are tested in table order and the first refusal stops the test, focusing its control.
    for (const FieldEntry &field : GeneralFields())
        if (const char *message = GeneralFieldRefusal(field, value(field.control)))
            return refuse(control(field.control), Utf8(message), errorTitle());
    return true;
}

void GeneralEditor::acceptRequested()
{
    // Before testing, an empty line edit whose field GeneralZeroWhenEmpty marks becomes "0", so a
    // blank passes as zero instead of being refused.
    for (const FieldEntry &field : GeneralFields())
        if (auto *edit = qobject_cast<QLineEdit *>(control(field.control));
            edit && GeneralZeroWhenEmpty(field.control) && edit->text().trimmed().isEmpty())
            LoadText(edit, QStringLiteral("0"));
    // When a refusal fires, the base OK path never runs, so nothing is written and the dialog
    // stays open.
    if (testFields())
        EditorDialog::acceptRequested();
}

bool GeneralEditor::checkMore()
{
    const QString text = value("TextSceneCormag").text;
    const double variation = ParseNumber(text);
    // A value outside -90 to 90 only asks for confirmation; for example, 95 asks and 90 passes
    // without a question.
    if (variation < -90 || variation > 90) {
        Message question;
        question.icon = MessageIcon::Information;
        question.title = QuestionTitle();
        question.text = Utf8("WARNING - Funny Magnetic Declination of: ") + text + Utf8(". Press OK to Continue");
        const Answer answer = services().prompter.ask(question, Buttons::OkCancel);
        // Refusing puts focus back on the variation box and keeps the dialog open.
        if (answer == Answer::Cancel || answer == Answer::No) {
            control("TextSceneCormag")->setFocus();
            return false;
        }
    }
    return true;
}

void GeneralEditor::writeMore(EditCopy &working)
{
    SectionsState &sections = working.sections();
    PropertyTable &general = sections.sections[size_t(Section::General)];
    PropertyTable &reference = sections.sections[size_t(Section::Reference)];
    PropertyTable &scene = sections.sections[size_t(Section::Scene)];

    // The scale is parsed and reformatted, so for example " 2.50" is stored in FormatNumber's
    // form.
    general.set(rows::general::ECHELLE, 1, FormatNumber(ParseNumber(value("TextGeneralEchelle").text)));
    const bool compatible = findChild<QCheckBox *>(QStringLiteral("CheckGeneralCompatible"))->isChecked();
    // An unchanged "Europe1" keeps its letters.
    const bool wasCompatible = general.text(rows::general::COMPATIBLE, 1).trimmed().toUpper()
                            == QLatin1String("EUROPE1");
    if (compatible != wasCompatible)
        general.set(rows::general::COMPATIBLE, 1, compatible ? QStringLiteral("EUROPE1") : QString());
    // The comment is written only when it differs from the text shown at opening.
    if (m_comment->toPlainText() != m_commentShown)
        general.set(rows::general::COMMENT1, 1, m_comment->toPlainText());

    // Cell 6 of both reference rows is set to "0" on every OK.
    reference.set(rows::reference::LATITUDE, 6, QStringLiteral("0"));
    reference.set(rows::reference::LONGITUDE, 6, QStringLiteral("0"));

    // Rounded half to even, so "2.5" stores layer 2.
    sections.fs2000.layer = int(RoundHalfEven(ParseNumber(value("txtLayer").text)));

    // The simulator's variation where the reference point now lies.
    int simulator = 0;
    // The comparison is of numbers, so "12.0" matches a grid value of 12 but "12.4" does not. A
    // Yes answer overwrites the variation the table has just written.
    if (simulatorVariation(simulator) && ParseNumber(value("TextSceneCormag").text) != simulator) {
        Message question;
        question.icon = MessageIcon::Information;
        question.title = Utf8("Veldrin v2.60 Warning Message");
        question.text = Utf8("WARNING - The entered Magnetic Variation is not the same as Flight Simulator Magnetic "
                          "Variation for this location.\r\nMake these values the same?");
        if (services().prompter.ask(question, Buttons::YesNo) == Answer::Yes)
            scene.set(rows::scene::CORMAG, 1, QString::number(simulator));
    }

    // The synthetic scenery is rewritten only when the user changed it.
    if (m_syntheticChanged) {
        // checkedId() is -1 when no option is checked, for example after a texture was picked
        // while a stored block count had no button; then only the code is written and cell 2 keeps
        // its value.
        const int blocks = m_blocks->checkedId();
        if (blocks == 0) {
            // Choosing "No" leaves the stored block count in cell 2 untouched.
            scene.set(rows::scene::PAYSAGE, 1, QStringLiteral("NO"));
        } else {
            scene.set(rows::scene::PAYSAGE, 1, m_code);
            if (blocks > 0)
                scene.set(rows::scene::PAYSAGE, 2, QString::number(blocks));
        }
    }
}

bool GeneralEditor::findScenery(int &layer) const
{
    // The name is taken from the box as typed now, trimmed, not from the copy.
    const QString name = value("TextSceneNom").text.trimmed();
    return FindSceneryByTitle(FindSceneryCfg(m_context.fsDirectory), name, layer);
}

void GeneralEditor::nameLeft()
{
    const QString name = value("TextSceneNom").text.trimmed().toUpper();
    int layer = 0;
    // The warning fires only when the name changed since the box took focus (ignoring case) and
    // the new name is found.
    if (name != m_nameOnEntry && findScenery(layer))
        tell(MessageIcon::Information, Utf8("Veldrin WARNING"),
             Utf8("WARNING - This Scenery Name is already in use in your FS scenery database. No new entry will be "
               "created."));
}

void GeneralEditor::layerEntered()
{
    auto *layerBox = static_cast<QLineEdit *>(control("txtLayer"));
    // Acts only when the layer box reads as 0 and a name has been typed; any other layer is left
    // to layerLeft.
    if (ParseNumber(layerBox->text()) != 0 || value("TextSceneNom").text.isEmpty())
        return;
    int layer = 0;
    if (findScenery(layer)) {
        tell(MessageIcon::Information, Utf8("Veldrin Information"),
             Utf8("Scenery Name found in scenery database, using existing Layer number.  If this is incorrect, change "
               "the scenery title"));
    } else {
        tell(MessageIcon::Information, Utf8("Veldrin Information"),
             Utf8("Scenery not found in scenery database, adding new layer"));
        // When the name is not found, the box gets one more than whatever value the lookup left in
        // layer, which is 1 if it left the starting 0.
        ++layer;
    }
    LoadText(layerBox, QString::number(layer));
}

void GeneralEditor::layerLeft()
{
    auto *layerBox = static_cast<QLineEdit *>(control("txtLayer"));
    int layer = 0;
    // Nothing to say when the name is not found, or when its layer equals the typed one after
    // half-to-even rounding.
    if (!findScenery(layer) || layer == int(RoundHalfEven(ParseNumber(layerBox->text()))))
        return;
    tell(MessageIcon::Information, Utf8("Veldrin ERROR"),
         Utf8("ERROR - This Scenery Name is already in use in your scenery database as layer ") + signedText(layer)
             + Utf8(".  Pick another name."));
    // For example, a name found at layer 12 with 15 typed shows " 12" in the error and puts 12
    // back in the box.
    LoadText(layerBox, QString::number(layer));
}

bool GeneralEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the ratio label moves focus to the scale box and is consumed.
    if (watched == m_mapScale && event->type() == QEvent::MouseButtonPress) {
        control("TextGeneralEchelle")->setFocus();
        return true;
    }
    // The Scenery.cfg checks belong to FS2000 alone.
    if (m_context.fsVersion == int(FsVersion::FS2000) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Focus entering the name box records its upper-cased text, which nameLeft compares
        // against when focus leaves.
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == control("TextSceneNom")) {
            if (in)
                m_nameOnEntry = value("TextSceneNom").text.toUpper();
            else
                nameLeft();
        } else if (watched == control("txtLayer")) {
            if (in)
                layerEntered();
            else
                layerLeft();
        }
    }
    // Every event, including those handled above except the consumed click, also goes on to the
    // base class.
    return EditorDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

SectionContext SectionContextOf(DesignSession &session)
{
    SectionContext context;
    context.fsVersion = session.preferences().FSVersion;
    context.fsDirectory = session.preferences().FSDirectory;
    context.designFolder = session.location().folder;
    // The lambda holds the session by reference, so the context must not be used after the session
    // is gone.
    context.editFile = [&session](const QString &path) { session.startTextEditor({path}); };
    return context;
}

bool OpenGeneralEditor(const DialogServices &services, DesignSession &session, QWidget *parent)
{
    // The commit is named with the caption in the services' language, the same title the dialog
    // shows.
    GeneralEditor dialog(services, EditCopy::ofSections(session.document()), SectionContextOf(session),
                         SessionCommit(session, GeneralEditor::captionFor(services.french())), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace veldrin
