// A stand-in for a costly control that a window may never show: it builds the control the
// first time it is shown or asked for, and from then on holds it as its only child, filling
// it. The control takes the stand-in's font as its own, as the window's controls do.
//   auto* holder = new TDeferredWidget([] { return new TRateChart; });
//   splitter->addWidget(holder);  // no chart yet
//   holder->Widget();             // the chart, built now or earlier
#pragma once

#include <QWidget>
#include <functional>

class TDeferredWidget : public QWidget {
 public:
  explicit TDeferredWidget(std::function<QWidget*()> make, QWidget* parent = nullptr);

  // The control, built on the first call.
  QWidget* Widget();
  bool IsBuilt() const { return widget_ != nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<QWidget*()> make_;
  QWidget* widget_ = nullptr;
};
