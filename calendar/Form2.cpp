/*
 * Builds the event panel and keeps its rows, zone box and impact box in step with the program.
 * ShowEvents fills the list and then has UpdateCountdown write the time left, the phase and the
 * next-event mark into each row's "In" cell. The draw hook reads those marks back to choose font
 * and colour, so the cells are the only link between counting and painting. Choices made by the
 * user go out through the two handlers, while choosing_ silences them as long as the program
 * itself sets a box.
 */
#include "calendar/Form2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <limits>

#include "widgets/ActionGuard.h"
#include "calendar/Countdown.h"
#include "calendar/EventTime.h"
#include "widgets/ListView.h"
#include "widgets/ProgramIcon.h"
#include "widgets/RowColours.h"
#include "widgets/WindowFont.h"

namespace {

constexpr int kImpactWidth = 60;
constexpr int kInWidth = 70;
// On the "In" cell of each row: its TEventPhase, and whether it is the next event.
constexpr int kPhaseRole = Qt::UserRole + 10;
constexpr int kNextRole = Qt::UserRole + 11;

constexpr int kStripHeight = 25;

QString Caption(const std::string& zone) {
  if (IsUtcZone(zone)) return "Economic event panel - in GTM times";
  return QString::fromStdString("Economic event panel - in " + zone + " times");
}

QColor Between(const QColor& a, const QColor& b) {
  // The midpoint of each channel, rounded down: 0 and 255 give 127. Transparency is not carried
  // over.
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

TForm2::TForm2() {
  setObjectName("Form2");
  setWindowTitle(Caption("UTC"));
  setWindowIcon(ProgramIcon());
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  move(217, 294);
  // The designed 626 pixels, and room for the Impact and In columns.
  resize(626 + kImpactWidth + kInWidth, 252);
  // The panel lives for the whole run: closing it only hides it, and it never keeps
  // the program going once the main window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* strip = new QWidget(this);
  strip->setFixedHeight(kStripHeight);
  auto* choices = new QHBoxLayout(strip);
  choices->setContentsMargins(4, 2, 4, 2);
  Label1 = new QLabel("Zone:", strip);
  Label1->setObjectName("Label1");
  ComboBox1 = new QComboBox(strip);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Label2 = new QLabel("Lowest impact:", strip);
  Label2->setObjectName("Label2");
  ComboBox2 = new QComboBox(strip);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox1->setAccessibleName("Zone of the times");
  ComboBox2->setAccessibleName("Lowest impact shown");
  Label1->setBuddy(ComboBox1);
  Label2->setBuddy(ComboBox2);
  // Filled in the order of TLowestImpact, so that an item's index is its enum value;
  // SetLowestImpact and LowestImpact cast between the two. The handlers are connected only
  // afterwards, so the first item becoming current calls nothing.
  for (std::string_view name : kLowestImpactNames) {
    ComboBox2->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBox1, Label2, ComboBox2}) {
    choices->addWidget(w);
  }
  choices->addStretch(1);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    // The title follows changes made by the program too; only the outside handler is held back by
    // choosing_.
    setWindowTitle(Caption(Zone()));
    if (!choosing_ && OnZoneChanged) OnZoneChanged();
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    if (!choosing_ && OnLowestImpactChanged) OnLowestImpactChanged();
  });

  // These positions are the logical ones that kImpactColumn and kInColumn index. Moving "In" on
  // screen below changes only its visual place, so the cells are still addressed by the same
  // numbers.
  ListView2 = new TListView({{"Date", 70},
                             {"Time", 50},
                             {"Pair", 30},
                             {"Description", 300},
                             {"Forecast", 70},
                             {"Previous", 70},
                             {"Impact", kImpactWidth},
                             {"In", kInWidth}});
  ListView2->setObjectName("ListView2");
  ListView2->setAccessibleName("Events of the day and pair");
  // The time left reads best beside the time.
  ListView2->header()->moveSection(kInColumn, 2);
  ListView2->OnCustomDrawItem = Guarded(
      [this](int index, QStyleOptionViewItem& canvas) { ListView2CustomDrawItem(index, canvas); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip);
  layout->addWidget(ListView2, 1);
  UseWindowFont(*this);
}

TForm2::~TForm2() {
  // The list outlives this part of the window while the widgets go: its rows must not be
  // drawn by a window half taken down.
  ListView2->OnCustomDrawItem = nullptr;
}

void TForm2::ListView2CustomDrawItem(int index, QStyleOptionViewItem& canvas) {
  // Comes first because the fading below mixes the text with whatever background the brush holds
  // after it.
  PaintCreamRow(index, canvas);
  if (index < 0 || index >= ListView2->Count()) return;
  if (ListView2->CellData(index, kInColumn, kNextRole).toBool()) canvas.font.setBold(true);
  if (ListView2->CellData(index, kInColumn, kPhaseRole).toInt() !=
      static_cast<int>(TEventPhase::Passed)) {
    return;
  }
  // A row without a brush of its own lies on the palette's Base colour, so that is what its text
  // fades towards.
  const QColor background = canvas.backgroundBrush.style() != Qt::NoBrush
                                ? canvas.backgroundBrush.color()
                                : canvas.palette.color(QPalette::Base);
  // Both groups are changed, so that passed events stay faded when the panel loses the focus. Text
  // on a selected row uses another palette role and keeps its full colour.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    canvas.palette.setColor(group, QPalette::Text,
                            Between(canvas.palette.color(group, QPalette::Text), background));
  }
}

void TForm2::ShowInFront() {
  show();
  raise();
  activateWindow();
}

void TForm2::SetZones(const std::vector<std::string>& zones, const std::string& chosen) {
  // Clearing the box and adding its first item both change the current index, which would
  // otherwise report a choice the user never made.
  choosing_ = true;
  ComboBox1->clear();
  for (const std::string& zone : zones) ComboBox1->addItem(QString::fromStdString(zone));
  // ZoneChoices lists every name of UTC as "UTC", so the chosen one has to be translated before
  // the search: "Etc/UTC" would not be found. A zone missing from the list falls back to the first
  // item.
  const int index =
      ComboBox1->findText(QString::fromStdString(IsUtcZone(chosen) ? std::string("UTC") : chosen));
  ComboBox1->setCurrentIndex(index >= 0 ? index : 0);
  setWindowTitle(Caption(Zone()));
  choosing_ = false;
}

std::string TForm2::Zone() const {
  // Before SetZones has filled the box there is no current text, and the panel counts as being in
  // UTC.
  return ComboBox1->count() > 0 ? ComboBox1->currentText().toStdString() : std::string("UTC");
}

void TForm2::SetLowestImpact(TLowestImpact lowest) {
  choosing_ = true;
  ComboBox2->setCurrentIndex(static_cast<int>(lowest));
  choosing_ = false;
}

TLowestImpact TForm2::LowestImpact() const {
  // A box without a current item reports −1, which is taken as All.
  return static_cast<TLowestImpact>(std::max(0, ComboBox2->currentIndex()));
}

void TForm2::ShowEvents(const std::vector<TListRow>& rows, std::int64_t now) {
  ListView2->Clear();
  ListView2->AddRows(rows);
  for (int i = 0; i < ListView2->Count(); ++i) {
    // Pairs list row i with rows[i], so the list must hold the rows in the order they were handed
    // over.
    const TListRow& row = rows[static_cast<std::size_t>(i)];
    // The time left sorts by the instant, the impact by its rank; cells without one last.
    if (row.instant) {
      ListView2->SetCellData(i, kInColumn, TListView::kSortRole, QString::number(*row.instant));
    }
    if (const int rank = ImpactRank(row.impact); rank > 0) {
      ListView2->SetCellData(i, kImpactColumn, TListView::kSortRole, QString::number(rank));
    }
  }
  UpdateCountdown(now);
}

void TForm2::UpdateCountdown(std::int64_t now) {
  // The earliest start still ahead has to be known before any row can be marked, hence two passes.
  // With starts at 1300, 1300 and 2000, none of them passed, next is 1300 and both rows at that
  // time are marked. If nothing is ahead, it keeps the largest value and no real event matches.
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  std::vector<std::optional<std::int64_t>> instants;
  for (int i = 0; i < ListView2->Count(); ++i) {
    instants.push_back(ListView2->RowAt(i).instant);
    if (instants.back() && EventPhase(*instants.back(), now) != TEventPhase::Passed) {
      next = std::min(next, *instants.back());
    }
  }
  for (int i = 0; i < ListView2->Count(); ++i) {
    const auto& instant = instants[static_cast<std::size_t>(i)];
    const QString text = instant ? QString::fromStdString(CountdownText(*instant, now)) : "";
    ListView2->SetCellData(i, kInColumn, Qt::DisplayRole, text.isEmpty() ? QVariant() : text);
    ListView2->SetCellData(i, kInColumn, kPhaseRole,
                           instant ? static_cast<int>(EventPhase(*instant, now)) : -1);
    ListView2->SetCellData(i, kInColumn, kNextRole, instant && *instant == next);
  }
  // Bold and fading apply to the whole row although only its "In" cell was rewritten, so the
  // entire visible list is repainted.
  ListView2->viewport()->update();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}
