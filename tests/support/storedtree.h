#pragma once

#include <QString>

class SiteStore;
class TempSiteBook;

// The folder tree as the site book stores it, for the tree editing tests.
namespace StoredTree {

// Adds the sample tree; false when an insert fails.
//  F1 A        F2 B        S1 s1
//   F3 A1       F5 B1
//    S5 s5
//   F4 A2
//   S2 s2, S3 s3, S4 s4
bool fillSample(TempSiteBook &book);

// The children of one folder in stored order with their Sort: "G3/1 G4/2 S2/1".
QString childrenOf(SiteStore &store, int folderId);

// Every row with its place and name, to see that nothing changed: "G1^0/1:A … S5^3/1:s5".
QString dump(SiteStore &store);

}
