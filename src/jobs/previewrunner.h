// Runs preview work off the UI thread, one piece at a time, the newest
// request first: a request made while another runs asks the running one to
// stop and waits in its place, and one made while another waits replaces it.
// Only the newest request's result is ever delivered, so a preview that ends
// late never overwrites a newer one.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <stop_token>

namespace lumvo::jobs {

class PreviewRunner : public QObject {
    Q_OBJECT
public:
    // Runs on a worker thread; its stop token is set when a newer request
    // comes or the runner is cancelled. It returns the delivery: a function
    // that shows the result and runs on the runner's own thread.
    using Work = std::function<std::function<void()>(std::stop_token)>;

    explicit PreviewRunner(QObject* parent = nullptr);
    // Asks the running work to stop and waits for it; nothing is delivered.
    ~PreviewRunner() override;

    // Supersedes every earlier request.
    void run(Work work);
    // Drops the waiting request and asks the running one to stop; nothing
    // requested so far is delivered.
    void cancel();
    // True while work runs or waits.
    bool busy() const { return running_ || pending_.has_value(); }

signals:
    // Emitted on the runner's thread after a delivery has run or been dropped
    // and nothing waits any more.
    void idle();

private:
    void start(Work work);
    void onFinished();

    QThreadPool pool_;
    QFutureWatcher<std::function<void()>> watcher_;
    std::stop_source runningStop_;
    bool running_ = false;
    std::optional<Work> pending_;
};

}  // namespace lumvo::jobs
