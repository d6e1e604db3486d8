// The sample documents of every endpoint of the program.
#pragma once

#include <string>
#include <vector>

namespace httplib {
class Server;
}

struct TSampleDocument {
  std::string path;  // without the query: the site answers by path
  std::string body;
  std::string contentType;
};

// Every document of the sample site, read from `samplesFolder`; throws when one is missing.
std::vector<TSampleDocument> SampleDocuments(
    const std::string& samplesFolder = DRAVELT_SAMPLES_DIR);

// Serves the documents at the paths the program asks for.
void MountSampleSite(httplib::Server& server, const std::vector<TSampleDocument>& documents);
