// Serves sample documents for every endpoint of the program on 127.0.0.1, so that the
// program can be tried, and its tests run, without the real sites.
// Usage: dravelt-sample-server [PORT] [SAMPLES-FOLDER]; port 0 lets the system choose,
// and the chosen port is printed on the first line.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "demo/SampleSite.h"

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 8642;
  const std::string samples = argc > 2 ? argv[2] : DRAVELT_SAMPLES_DIR;
  httplib::Server server;
  try {
    MountSampleSite(server, SampleDocuments(samples));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                              : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("%d\n", bound);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
