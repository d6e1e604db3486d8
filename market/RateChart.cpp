#include "market/RateChart.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "text/ActionError.h"
#include "widgets/ActionGuard.h"
#include "widgets/SaveAs.h"

namespace {

constexpr int kLabelGap = 6;
constexpr int kMarkSize = 6;
constexpr qreal kDayMs = 24 * 60 * 60 * 1000.0;
// Room above and below the highest and lowest value drawn, as a share of their span.
constexpr qreal kValuePadding = 0.06;
// Ticks a pixel length can hold without their labels running into each other.
constexpr int kTimeTickWidth = 110;
constexpr int kValueTickHeight = 30;
constexpr int kMaxTicks = 8;

QDate DateOf(const std::string& date) {
  return QDate::fromString(QString::fromStdString(date), Qt::ISODate);
}

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

// The level names end in H, M or L (high, middle, low); the five-day ones begin with 5.
QPen LevelPen(const QString& name, bool dark) {
  QColor colour = dark ? QColor(170, 170, 170) : QColor(110, 110, 110);
  if (name.endsWith('H')) colour = dark ? QColor(92, 214, 112) : QColor(30, 140, 60);
  if (name.endsWith('L')) colour = dark ? QColor(255, 110, 100) : QColor(200, 45, 40);
  QPen pen(colour, 1.2);
  pen.setStyle(name.startsWith('5') ? Qt::DashLine : name.endsWith('M') ? Qt::DotLine
                                                                        : Qt::SolidLine);
  return pen;
}

QString TimeFormat(qreal spanMs) {
  if (spanMs <= 370 * kDayMs) return "d MMM";
  if (spanMs <= 4 * 365 * kDayMs) return "MMM yyyy";
  return "yyyy";
}

// Decimals that tell ticks `step` apart.
int TickDecimals(qreal step) {
  return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
}

// A round step for about `ticks` ticks over `span`: 1, 2 or 5 times a power of ten.
qreal NiceStep(qreal span, int ticks) {
  const qreal rough = span / std::max(1, ticks - 1);
  const qreal power = std::pow(10.0, std::floor(std::log10(rough)));
  const qreal fraction = rough / power;
  return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

}  // namespace

TRateChart::TRateChart(QWidget* parent)
    : QChartView(new QChart, parent), time_(new QDateTimeAxis), value_(new QValueAxis) {
  setFrameShape(QFrame::NoFrame);
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->hide();
  chart()->setBackgroundRoundness(0);
  chart()->setLocalizeNumbers(true);
  chart()->addAxis(time_, Qt::AlignBottom);
  chart()->addAxis(value_, Qt::AlignLeft);
  value_->setTickType(QValueAxis::TicksDynamic);
  value_->setTickAnchor(0);
  time_->hide();
  value_->hide();
  connect(chart(), &QChart::plotAreaChanged, this, [this] { PlaceLabels(); });

  auto* save = new QAction("Save as PNG…", this);
  save->setObjectName("SavePngAction");
  connect(save, &QAction::triggered, this, Guarded([this] { SaveAsPng(); }));
  addAction(save);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  UsePalette();
  UseFont();
}

void TRateChart::Show(const TRateChartData& data) {
  QChart* c = chart();
  c->removeAllSeries();
  qDeleteAll(labels_);
  labels_.clear();
  levels_.clear();
  line_ = nullptr;
  gridDays_ = nullptr;
  history_ = data.history;
  times_.clear();
  pair_ = QString::fromStdString(data.title);
  c->setTitle(history_.empty() ? QString() : pair_);
  time_->setVisible(!history_.empty());
  value_->setVisible(!history_.empty());
  if (history_.empty()) {
    viewport()->update();
    return;
  }

  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(history_.size()));
  qreal low = history_.front().value;
  qreal high = low;
  // Local noon of each date, so that the axis shows the fixing's own date. One conversion
  // only, for the first: a conversion reads the zone's rules, thousands of them would cost
  // frames. Later dates add whole days, which keeps them within an hour of noon across
  // summer-time changes.
  const QDate firstDate = DateOf(history_.front().date);
  const qreal firstNoon = static_cast<qreal>(QDateTime(firstDate, QTime(12, 0)).toMSecsSinceEpoch());
  for (const TFixing& f : history_) {
    times_.push_back(firstNoon + static_cast<qreal>(firstDate.daysTo(DateOf(f.date))) * kDayMs);
    points.append({times_.back(), static_cast<qreal>(f.value)});
    low = std::min(low, points.back().y());
    high = std::max(high, points.back().y());
  }
  for (const TRangeLevel& level : data.levels) {
    low = std::min(low, static_cast<qreal>(level.value));
    high = std::max(high, static_cast<qreal>(level.value));
  }
  const qreal first = times_.front();
  const qreal last = times_.back();
  // The levels reach past the last fixing, toward the days they are for.
  const qreal end = last + std::max(2 * kDayMs, (last - first) * 0.04);
  const qsizetype gridDays =
      std::clamp<qsizetype>(data.gridDays, 0, static_cast<qsizetype>(points.size()));
  const qreal levelStart = gridDays > 0 ? points[points.size() - gridDays].x() : last;

  time_->setFormat(TimeFormat(end - first));
  time_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first)),
                  QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(end)));
  const qreal pad = std::max({(high - low) * kValuePadding, std::abs(high) * 1e-4, 1e-6});
  low_ = low - pad;
  high_ = high + pad;
  // Set before the series join the chart; a range set later lays every point out again.
  value_->setRange(low_, high_);

  // Every series is styled and the axes ranged before the series join the chart: each change
  // to a joined series lays its points out again, which costs milliseconds at thousands.
  line_ = new QLineSeries;
  line_->setName(pair_);
  line_->replace(points);
  gridDays_ = new QScatterSeries;
  gridDays_->setName(kGridDaysSeries);
  gridDays_->setMarkerSize(kMarkSize);
  gridDays_->replace(points.mid(points.size() - gridDays));
  for (const TRangeLevel& level : data.levels) {
    auto* series = new QLineSeries;
    series->setName(QString::fromStdString(level.name));
    const qreal y = static_cast<qreal>(level.value);
    series->replace({{levelStart, y}, {end, y}});
    levels_.append(series);
    labels_.append(new QGraphicsSimpleTextItem(
        QString::fromStdString(level.name + " " + level.text), c));
  }
  UsePalette();
  UseFont();
  FitTicks();
  QList<QXYSeries*> all = {line_, gridDays_};
  for (QLineSeries* level : levels_) all.append(level);
  for (QXYSeries* series : all) {
    c->addSeries(series);
    series->attachAxis(time_);
    series->attachAxis(value_);
  }
  PlaceLabels();
}

QString TRateChart::TipAt(QPoint point) const {
  if (IsEmpty()) return {};
  const QPointF scene = mapToScene(point);
  const QPointF inChart = chart()->mapFromScene(scene);
  if (!chart()->plotArea().contains(inChart)) return {};
  const int i = NearestFixing(chart()->mapToValue(inChart, line_).x());
  const TFixing& f = history_[static_cast<std::size_t>(i)];
  return QString::fromStdString(f.date) + "\n" + pair_ + " " + QString::fromStdString(f.rate);
}

int TRateChart::NearestFixing(qreal x) const {
  // The fixings are in time order: a binary search, whatever the history's length.
  const auto after = std::lower_bound(times_.begin(), times_.end(), x);
  if (after == times_.begin()) return 0;
  if (after == times_.end()) return static_cast<int>(times_.size()) - 1;
  const auto before = after - 1;
  return static_cast<int>((x - *before <= *after - x ? before : after) - times_.begin());
}

void TRateChart::SaveAsPng() {
  const QString name = (pair_.isEmpty() ? QString("rates") : QString(pair_).remove('/')) + ".png";
  const QString path = AskSavePath(this, "Save as PNG…", name, "PNG images (*.png)");
  if (path.isEmpty()) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!grab().save(&buffer, "PNG")) throw CannotCreateFile(path.toStdString());
  SaveFileBytes(path, bytes);
}

bool TRateChart::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = TipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), tip, viewport(), QRect(help->pos(), QSize(1, 1)));
    }
    return true;
  }
  return QChartView::viewportEvent(event);
}

void TRateChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) UsePalette();
  if (event->type() == QEvent::FontChange) UseFont();
}

void TRateChart::paintEvent(QPaintEvent* event) {
  QChartView::paintEvent(event);
  if (!IsEmpty()) return;
  QPainter painter(viewport());
  // The text colour, softened: not every palette sets a placeholder colour that reads.
  QColor hint = palette().color(QPalette::Text);
  hint.setAlphaF(0.6f);
  painter.setPen(hint);
  painter.setFont(font());
  painter.drawText(viewport()->rect(), Qt::AlignCenter, kEmptyChartText);
}

void TRateChart::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  FitTicks();
}

void TRateChart::UsePalette() {
  const QPalette& p = palette();
  const bool dark = IsDark(p);
  const QColor text = p.color(QPalette::Text);
  QColor rule = text;
  rule.setAlphaF(0.15f);
  setBackgroundBrush(p.base());
  chart()->setBackgroundBrush(p.base());
  chart()->setBackgroundPen(Qt::NoPen);
  chart()->setTitleBrush(text);
  for (QAbstractAxis* axis : chart()->axes()) {
    axis->setLabelsBrush(text);
    axis->setLinePen(QPen(p.color(QPalette::Mid)));
    axis->setGridLinePen(QPen(rule));
  }
  // A dark palette's selection colour is made for white text on it: lighter, it reads on
  // the dark base.
  const QColor accent = dark ? p.color(QPalette::Highlight).lighter(170)
                             : p.color(QPalette::Highlight);
  if (line_) line_->setPen(QPen(accent, 1));
  if (gridDays_) {
    gridDays_->setColor(accent);
    gridDays_->setBorderColor(p.color(QPalette::Base));
  }
  for (qsizetype i = 0; i < levels_.size(); ++i) {
    const QPen pen = LevelPen(levels_[i]->name(), dark);
    levels_[i]->setPen(pen);
    labels_[i]->setBrush(pen.color());
  }
  viewport()->update();
}

void TRateChart::UseFont() {
  const QFont f = font();
  QFont title = f;
  title.setBold(true);
  chart()->setTitleFont(title);
  for (QAbstractAxis* axis : chart()->axes()) axis->setLabelsFont(f);
  int widest = 0;
  for (QGraphicsSimpleTextItem* label : labels_) {
    label->setFont(f);
    widest = std::max(widest, static_cast<int>(std::ceil(label->boundingRect().width())));
  }
  // The labels stand in the margin right of the plot.
  chart()->setMargins(QMargins(4, 4, labels_.isEmpty() ? 8 : widest + 2 * kLabelGap, 4));
  PlaceLabels();
}

void TRateChart::FitTicks() {
  if (IsEmpty()) return;
  const QRectF plot = chart()->plotArea();
  time_->setTickCount(std::clamp(static_cast<int>(plot.width()) / kTimeTickWidth, 2, kMaxTicks));
  // The values fill the plot; the ticks stand at round values inside it.
  const qreal step = NiceStep(
      high_ - low_, std::clamp(static_cast<int>(plot.height()) / kValueTickHeight, 2, kMaxTicks));
  value_->setTickInterval(step);
  value_->setLabelFormat(QString("%.%1f").arg(TickDecimals(step)));
}

void TRateChart::PlaceLabels() {
  if (labels_.isEmpty()) return;
  const QRectF plot = chart()->plotArea();
  // Each label at the height of its line, pushed apart where they would overlap.
  struct Place {
    qsizetype index;
    qreal top;
  };
  std::vector<Place> places;
  for (qsizetype i = 0; i < labels_.size(); ++i) {
    const QPointF at = chart()->mapToPosition(levels_[i]->at(1), levels_[i]);
    places.push_back({i, at.y() - labels_[i]->boundingRect().height() / 2});
  }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.top < b.top; });
  const qreal height = labels_.front()->boundingRect().height();
  for (std::size_t i = 1; i < places.size(); ++i) {
    places[i].top = std::max(places[i].top, places[i - 1].top + height);
  }
  // Labels pushed below the plot move up again, taking those above them along.
  qreal limit = plot.bottom() - height / 2;
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    place->top = std::min(place->top, limit);
    limit = place->top - height;
  }
  for (const Place& place : places) labels_[place.index]->setPos(plot.right() + kLabelGap, place.top);
}
