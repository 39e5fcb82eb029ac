#pragma once
// What the entry window's explorer page asks of the explorer frame (TexplorerFrm), the tree of
// categories whose chosen node the page's list shows.
class QProgressBar;

class ExplorerView {
public:
    virtual ~ExplorerView() = default;
    // The bar that the entry window's fill of the list steps.
    virtual QProgressBar* fillProgressBar() = 0;
    // Fills the list again for the node chosen in the tree, as choosing it does.
    virtual void showChosenNode() = 0;
};
