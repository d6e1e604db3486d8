// The sample documents of every endpoint, as routes of an HTTP server.
#pragma once

#include <string>

namespace httplib {
class Server;
}

// Serves the documents of `samplesFolder` at the paths the program asks for.
// False when a document is missing.
bool MountSampleSite(httplib::Server& server, const std::string& samplesFolder);
