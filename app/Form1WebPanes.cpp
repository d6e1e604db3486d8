/*
 * Sends the pane buttons to their pages. Buttons 5 to 8 share WebBrowser1 and 9 and 10 share
 * WebBrowser2, so a click replaces that pane's page; addresses are built from `endpoints_` at each
 * click.
 */
#include "app/TForm1.h"
#include "app/WebPane.h"

namespace {
void Show(TWebPane* pane, const std::string& url) { pane->Navigate(QString::fromStdString(url)); }
}  // namespace

void TForm1::Button5Click() { Show(WebBrowser1, IndexPageUrl(endpoints_)); }
void TForm1::Button6Click() { Show(WebBrowser1, ForexFactoryPageUrl(endpoints_)); }
void TForm1::Button7Click() { Show(WebBrowser1, LatestNewsPageUrl(endpoints_)); }
void TForm1::Button8Click() { Show(WebBrowser1, LiveRatesPageUrl(endpoints_)); }
void TForm1::Button9Click() { Show(WebBrowser2, ChartStationPageUrl(endpoints_)); }
void TForm1::Button10Click() { Show(WebBrowser2, ChartServicePageUrl(endpoints_)); }
