#include "net/TcpClientManager.h"

#include <algorithm>
#include <exception>
#include <new>

#include "codec/Thriftserialize.h"
#include "framework/StringUtils.h"
#include "net/ChatLoginSource.h"
#include "net/ChatResponceDelegate.h"
#include "net/Thriftserializeone.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace tq {
namespace {

using clubsim::structs::ChatRequest;
using clubsim::structs::REQ_TYPE;

constexpr char kHeartbeatText[] = "heart";

std::atomic<TcpClientManager*> s_instance{nullptr};

tcp::Client::Settings clientSettings(std::chrono::milliseconds connectTimeout,
                                     std::chrono::milliseconds reconnectDelay, double timeScale) {
    tcp::Client::Settings settings;
    settings.connectTimeout = connectTimeout;
    settings.reconnect = true;
    settings.reconnectDelay = reconnectDelay;
    // No silence time-out: the server sends nothing to an idle client, and a healthy connection
    // must stay. The socket finds a peer that has gone.
    settings.silenceTimeout = std::chrono::milliseconds(0);
    settings.keepAliveIdle = TcpClientManager::kKeepAliveIdle;
    settings.keepAliveInterval = TcpClientManager::kKeepAliveInterval;
    settings.keepAliveCount = TcpClientManager::kKeepAliveCount;
    settings.sendTimeout = TcpClientManager::kSendTimeout;
    settings.timeScale = timeScale;
    settings.maxPayload = tcp::kDefaultMaxPayload;
    settings.initialReceiveBuffer = tcp::kInitialReceiveBuffer;
    return settings;
}

}  // namespace

TcpClientManager* TcpClientManager::getme() {
    static TcpClientManager instance;
    return &instance;
}

void TcpClientManager::forgetDelegate(ChatResponceDelegate* gone) {
    TcpClientManager* manager = s_instance.load();
    if (manager && manager->delegate == gone) manager->delegate = nullptr;
}

TcpClientManager::TcpClientManager() {
    // The log's state is made before this object so that it outlives the network thread, whose
    // observers log until the client member is stopped in the destructor.
    (void)engine::Log::contains("");
    engine::Runtime::onReset([this] { resetState(); });
    s_instance = this;
}

TcpClientManager::~TcpClientManager() {
    s_instance = nullptr;
}

void TcpClientManager::resetState() {
    client.stop();
    client.bind(nullptr, nullptr, nullptr);
    delegate = nullptr;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        receivedFrames.clear();
        droppedRecords = 0;
    }
    worldMessages.clear();
    unionMessages.clear();
    friendMessages.clear();
    unsavedWorld.clear();
    unsavedUnion.clear();
    unsavedFriends.clear();
    unreadCounts.clear();
    connected = false;
    registrationDue = false;
    registrationBacklog = 0;
    errorHeight = 0.0f;
    sinceLastSend = 0.0f;
    lastUserId = 0;
    historyPath.clear();
    historyUser.clear();
    filterWords.clear();
    history = ChatRequest();
    reconnectDelay = kReconnectDelay;
    connectTimeout = kConnectTimeout;
    timeScale = 1.0;
}

ChatResponceDelegate* TcpClientManager::getDelegate() const {
    return delegate;
}

void TcpClientManager::setDelegate(ChatResponceDelegate* listener) {
    delegate = listener;
}

void TcpClientManager::setReconnectDelay(std::chrono::milliseconds delay) {
    reconnectDelay = delay;
}

void TcpClientManager::setConnectTimeout(std::chrono::milliseconds timeout) {
    connectTimeout = timeout;
}

void TcpClientManager::setTimeScale(double scale) {
    timeScale = scale > 0.0 ? scale : 1.0;
}

void TcpClientManager::init(const std::string& host, int port) {
    sinceLastSend = 0.0f;
    lastUserId = 0;
    worldMessages.reserve(100);
    unionMessages.reserve(100);
    client.setSettings(clientSettings(connectTimeout, reconnectDelay, timeScale));
    client.bind([this](const std::error_code& error) { onConnect(error); },
                [this](const std::error_code& error) { onDisconnect(error); },
                [this](const uint8_t* payload, size_t size) { onReceive(payload, size); });
    engine::log("start connect port: %d %s", port, host.c_str());
    // Returns at once; the outcome of the attempt reaches onConnect on the network thread.
    client.start(host, port);
}

void TcpClientManager::onConnect(const std::error_code& error) {
    if (error) {
        connected = false;
        engine::log("connect failure : %d %s", error.value(), error.message().c_str());
        return;
    }
    // The registration empties and refills the lists the screens read, so it runs on the main
    // thread at the next tick.
    registrationDue = true;
    connected = true;
    engine::log("connect success : %s %u", client.localAddress().c_str(), unsigned(client.localPort()));
}

void TcpClientManager::onDisconnect(const std::error_code& error) {
    connected = false;
    engine::log("disconnect : %d %s", error.value(), error.message().c_str());
}

void TcpClientManager::onReceive(const uint8_t* payload, size_t size) {
    ChatRequest record;
    // Bounded by the payload's size and caught; a payload that does not decode (an empty one
    // included) is dropped and the connection stays up.
    if (!Thriftserialize::deserialize(&record, reinterpret_cast<const char*>(payload), int(size))) return;
    bool firstDrop = false;
    try {
        std::lock_guard<std::mutex> lock(queueMutex);
        // A flood the ticks cannot keep up with loses its oldest records, not the memory.
        if (receivedFrames.size() >= kMaxQueuedRecords) {
            receivedFrames.pop_front();
            firstDrop = droppedRecords++ == 0;
        }
        receivedFrames.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        engine::log("chat record dropped: out of memory");
    }
    if (firstDrop) engine::log("chat queue full: dropping the oldest records");
}

bool TcpClientManager::popReceived(ChatRequest* record) {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (receivedFrames.empty()) {
            std::swap(dropped, droppedRecords);
        } else {
            *record = std::move(receivedFrames.front());
            receivedFrames.pop_front();
            return true;
        }
    }
    if (dropped > 0) engine::log("chat records dropped while the queue was full: %zu", dropped);
    return false;
}

void TcpClientManager::setClientInfo(ChatRequest& record) {
    ChatLoginSnapshot login = ChatLoginSource::current().chatLogin();
    clubsim::structs::structClienInfo& header = record.ClientInfo;
    header.Token = login.token;
    header.Version = login.version;
    header.UserId = login.userId;
    header.UserName = login.userName;
    header.Profile = login.profile;
    header.ServerId = login.serverId;
    header.UnionId = login.unionId;
    header.Level = login.level;
    header.Vip = login.vip;
}

void TcpClientManager::sendRecord(ChatRequest& record) {
    try {
        int length = 0;
        boost::shared_array<char> payload =
            Thriftserialize::serializeone(&record, &length, Thriftserialize::kChatRecordKind);
        // Copied and framed by the client; dropped without notice while the connection is down.
        client.send(payload.get(), size_t(length));
    } catch (const std::exception& e) {
        engine::log("chat record not sent: %s", e.what());
    }
}

void TcpClientManager::sendRequest(ChatRequest& record) {
    if (client.isStopped()) {
        engine::log("TcpClientManager sendRequest failed stop");
        return;
    }
    sinceLastSend = 0.0f;
    setClientInfo(record);
    sendRecord(record);
}

void TcpClientManager::sendmessage(boost::shared_array<char>& payload, int length) {
    if (client.isStopped()) {
        engine::log("TcpClientManager sendheimingdan failed stop");
        return;
    }
    sinceLastSend = 0.0f;
    if (length < 0 || (!payload && length > 0)) return;
    client.send(payload.get(), size_t(length));
}

size_t TcpClientManager::queuedRecords() const {
    std::lock_guard<std::mutex> lock(queueMutex);
    return receivedFrames.size();
}

void TcpClientManager::handleReceived(size_t most, std::chrono::steady_clock::duration budget) {
    const auto start = std::chrono::steady_clock::now();
    ChatRequest record;
    for (size_t handled = 0; handled < most; ++handled) {
        if (handled > 0 && std::chrono::steady_clock::now() - start >= budget) break;
        if (!popReceived(&record)) break;
        handleData(record);
    }
}

void TcpClientManager::handleQueueAndHeartbeat(float seconds) {
    handleReceived(kMaxRecordsPerTick, tickWorkBudget);
    sinceLastSend += seconds;
    if (sinceLastSend > kHeartbeatSeconds) {
        ChatRequest heartbeat;
        heartbeat.ReqType = REQ_TYPE::REQ_MESSAGE;
        heartbeat.Message = kHeartbeatText;
        sendRequest(heartbeat);
        savedatatolocal();
    }
}

void TcpClientManager::update(float seconds) {
    if (!connected) return;
    if (registrationDue.exchange(false)) {
        registerUser(false);
    } else if (registrationBacklog > 0) {
        // This tick's chat work goes to the backlog; the registration follows once it is filed.
        if (fileRegistrationBacklog()) completeRegistration();
        sinceLastSend += seconds;
        return;
    }
    handleQueueAndHeartbeat(seconds);
}

bool TcpClientManager::fileRegistrationBacklog() {
    const size_t before = queuedRecords();
    handleReceived(std::min(kMaxRecordsPerTick, registrationBacklog), tickWorkBudget);
    const size_t after = queuedRecords();
    // A full queue drops its oldest records, which then need no filing either.
    const size_t filed = before > after ? before - after : 0;
    registrationBacklog = after == 0 || filed >= registrationBacklog ? 0 : registrationBacklog - filed;
    return registrationBacklog == 0;
}

std::string TcpClientManager::conversationIds() const {
    // Each conversation's own highest id: the server sends every private message above it.
    std::string ids;
    for (const auto& conversation : friendMessages) {
        int64_t highest = 0;
        for (const auto& message : conversation.second) {
            if (message.MessageId > highest) highest = message.MessageId;
        }
        ids += ids.empty() ? "[" : ",";
        ids += QuorvelLib::i2string(conversation.first) + "," + QuorvelLib::i642string(highest);
    }
    return ids.empty() ? ids : ids + "]";
}

void TcpClientManager::registerUser(bool) {
    if (client.isStopped()) {
        engine::log("TcpClientManager stop cant send");
        return;
    }
    engine::log("TcpClientManager start register user");
    // What arrived before the registration is filed (and saved below) before the lists are
    // cleared, within the chat work of one tick; a longer backlog delays the registration to
    // the tick that files its last record.
    if (connected) {
        registrationBacklog = queuedRecords();
        if (!fileRegistrationBacklog()) {
            engine::log("TcpClientManager register user after %zu queued records", registrationBacklog);
            return;
        }
    }
    completeRegistration();
}

void TcpClientManager::completeRegistration() {
    worldMessages.clear();
    unionMessages.clear();
    friendMessages.clear();
    unreadCounts.clear();
    // What arrived so far belongs to the day file in use until now (the previous user's, when
    // another user signed in).
    savedatatolocal();
    std::string userId = QuorvelLib::i2string(ChatLoginSource::current().chatLogin().userId);
    readhistorymessage(userId);

    ChatRequest registration;
    registration.ReqType = REQ_TYPE::REQ_REGISTER;
    registration.ExtParam0 = conversationIds();
    setClientInfo(registration);
    registration.Message = QuorvelLib::i2string(lastUserId);
    // Not a send of the user's: the heartbeat countdown goes on.
    sendRecord(registration);
    lastUserId = registration.ClientInfo.UserId;
}

}  // namespace tq
