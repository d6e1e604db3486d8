// The event panel: the events of the chosen day and pair, in the user's zone, each with the
// time left until it.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calendar/Impact.h"
#include "feeds/ListRow.h"

class TListView;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();
  ~TForm2() override;

  // "Zone:" and its box of zones; "Lowest impact:" and its box (All, Low, Medium, High).
  QLabel* Label1;
  QComboBox* ComboBox1;
  QLabel* Label2;
  QComboBox* ComboBox2;
  TListView* ListView2;

  // The column "Impact", the panel row's last cell where its event is rated, and "In",
  // after the panel row's cells, which shows beside "Time".
  static constexpr int kImpactColumn = 6;
  static constexpr int kInColumn = 7;

  // Called when the user picks another zone or another lowest impact.
  std::function<void()> OnZoneChanged;
  std::function<void()> OnLowestImpactChanged;

  void ListView2CustomDrawItem(int index, QStyleOptionViewItem& canvas);

  // Shows the panel beside the main window, which stays usable; a panel already shown
  // comes to the front.
  void ShowInFront();

  // The zone box's items (IANA names, "UTC" among them) with `chosen` shown; the caption
  // names the zone. Calls no handler.
  void SetZones(const std::vector<std::string>& zones, const std::string& chosen);
  std::string Zone() const;
  void SetLowestImpact(TLowestImpact lowest);
  TLowestImpact LowestImpact() const;

  // Replaces the rows, each with its time left at `now` (seconds since 1970 UTC).
  void ShowEvents(const std::vector<TListRow>& rows, std::int64_t now);
  // Rewrites the "In" cells, the fading of passed events and the mark of the next, in
  // place: the rows, their order and the selection stay.
  void UpdateCountdown(std::int64_t now);

 protected:
  // Escape hides the panel, as closing it does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool choosing_ = false;  // the boxes are being set by the program, not by the user
};
