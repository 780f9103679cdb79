#!/usr/bin/env python3
"""Loses the answer of every request that changes the services, in every way a network can, and
checks that sending it again under its id changes nothing more and brings the first answer.

The services run as their own process, on this machine only, with a proxy of this script's own
between them and the devices. The requests are listed by the services themselves
(`--list-requests`): every cloud call and function, and every route outside them, such as an
account's register and codes or a social login made before any session, each sent with inputs
that make it change something where the sweep knows them, and with none otherwise. An account's
secret fields are enciphered anew for each sending, as the game does. For each one that changes the
services, from the same starting point each time:

  drop     the proxy passes the request on, takes the answer and closes the device's connection;
  hold     the proxy keeps the answer past the device's limit, and the device gives up first;
  kill     the proxy kills the services once they have answered, and they are started again;
  relaunch the device has the answer, but is killed before it keeps it;

and then the device sends the same request again, under the same id. The services' database
(less the tickets of sessions, which a login makes anew each time) must hold the change once,
after the loss as after the repeat, and the repeat must be answered as the first request was.
Last, the services are stopped for 6 seconds while a request reaches a kept-alive connection, and
must serve it when they go on.

Usage: lost-answers.py BIN_FOLDER SCRATCH_FOLDER [LISTING_BIN_FOLDER]: the requests are listed by the
services in the last folder, by default the first. Prints what it walked; exits 1 on a fault.

       lost-answers.py screens BIN_FOLDER SCRATCH_FOLDER [NAME...]: the same losses met by the game itself, for
each request that the player starts and is told of: what the screen shows after the loss and
after a relaunch (of the requests named, or of all). A request that the services did is never told
as failed, and counts once.

       lost-answers.py proxy SERVICES_URL NAME:MODE...: only the proxy, for a game between it and the
services at that address. It prints its own address, then passes every request on, but the
first answer to each cloud call or function NAME (NAME~TEXT: the first whose body holds TEXT) is
lost as MODE says (drop, or hold, for 25 seconds: past the game's limit), or its request never
reaches the services (cut), as when the game is killed before it leaves, or the services' answer
reaches the device with nothing in it, as from a function that returned nothing (empty); it prints each rule as
it takes it. With kill, the services whose process id is in
$LOST_ANSWERS_SERVICES are killed once they have answered; with relaunch, the game whose process
id is in the file $LOST_ANSWERS_DEVICE is killed as the answer reaches it. It stops after 10
minutes, or when it is told to stop.
"""

import base64
import http.client
import json
import os
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import threading
import time
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "tools",
                                "scripts"))
from kill_own import kill_own

IS_PROXY = sys.argv[1] == "proxy"
IS_SCREENS = sys.argv[1] == "screens"
if IS_SCREENS:
    del sys.argv[1]
BIN, SCRATCH = ("", "") if IS_PROXY else (sys.argv[1], sys.argv[2])
LISTING_BIN = sys.argv[3] if len(sys.argv) > 3 and not IS_SCREENS else BIN
DATA = os.path.join(SCRATCH, "services")
SNAPSHOT = os.path.join(SCRATCH, "snapshot")
NOW = "2027-01-04T12:00:00Z"
DEVICE_LIMIT = 1.0  # seconds a device waits for an answer
HOLD = DEVICE_LIMIT + 2  # what the proxy holds an answer for: past the device's limit
LEAGUE = {"gameId": "zivoduv_0", "featureId": 7, "dbIndex": 1}
MODES = ["drop", "hold", "kill", "relaunch"]
# Whose processes this script may signal: its own, or, as the proxy, those of the journey that
# started it and named them.
OWNER = os.getppid() if IS_PROXY else os.getpid()
# Rows that are not counts: a login opens a session each time, and wrong passwords are counted
# apart from the request.
NOT_COUNTED = {"sessions", "failedAttempts"}


class Services:
    def __init__(self):
        self.process = None
        self.port = 0
        # The clock held and the logs kept short; the game's own sweep lets them run as for a game.
        self.options = ["--now", NOW, "--seed", "7", "--log-level", "error"]

    def start(self):
        self.process = subprocess.Popen(
            [os.path.join(BIN, "zivoduv-services"), "--listen", "127.0.0.1:0", "--data", DATA,
             *self.options],
            stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.rsplit(":", 1)[1])
        # What they go on to say is read, so that they never wait on a full pipe.
        threading.Thread(target=self.process.stdout.read, daemon=True).start()

    def stop(self, sent=signal.SIGTERM):
        """Stopped, or killed with SIGKILL; those that the proxy was only told the id of are
        waited for by the journey that started them."""
        if self.process is not None:
            kill_own(self.process, sent, OWNER)
            if isinstance(self.process, subprocess.Popen):
                self.process.wait(timeout=30)
        self.process = None


services = Services()
game = None  # the game that the proxy serves, where the sweep plays one


def walked(many, count, one):
    """Counts what the sweep walked for the line that ends its journey (tests/support/walked.sh),
    where the journey names the file to count in."""
    if os.environ.get("walkedTally"):
        with open(os.environ["walkedTally"], "a") as tally:
            tally.write(f"walked\t{many}\t{count}\t{one}\n")


def read_message(stream):
    """One HTTP message from a file: its head and a body of Content-Length bytes."""
    head = b""
    while not head.endswith(b"\r\n\r\n"):
        byte = stream.read(1)
        if not byte:
            return None
        head += byte
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
    return head + stream.read(length)


class Proxy:
    """Takes one request at a time from a device, passes it on, and does with its answer what
    `mode` says."""

    def __init__(self, rules=None):
        self.listening = socket.create_server(("127.0.0.1", 0))
        self.port = self.listening.getsockname()[1]
        self.rules = rules  # by name, what to do with its first answer; None: `mode` for all
        self.mode = "pass"
        self.answer = None
        self.answered = threading.Event()
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            device, _ = self.listening.accept()
            threading.Thread(target=self.carry, args=(device,), daemon=True).start()

    def rule_for(self, request):
        """What to do with the request: a rule NAME~TEXT holds only for a request whose body
        holds that text."""
        name = name_of(request)
        for rule in list(self.rules):
            wanted, _, text = rule.partition("~")
            if wanted == name and text.encode() in request.partition(b"\r\n\r\n")[2]:
                print(f"{rule}: {self.rules[rule]} under {id_of(request)}", flush=True)
                return self.rules.pop(rule)
        return "pass"

    def carry(self, device):
        with device:
            request = read_message(device.makefile("rb"))
            if request is None:
                return
            mode = self.mode if self.rules is None else self.rule_for(request)
            if mode == "cut":
                return  # it never reaches the services, as from a game killed before it left
            try:
                with socket.create_connection(("127.0.0.1", services.port), timeout=30) as server:
                    server.sendall(request)
                    answer = read_message(server.makefile("rb"))
            except OSError:
                return  # the services are down: the device hears nothing
            self.answer = answer
            if mode == "kill":
                services.stop(signal.SIGKILL)
            if mode == "relaunch" and game is not None:
                kill_own(game, signal.SIGKILL)  # the game is gone before it could keep the answer
                return
            self.answered.set()
            if mode == "hold":
                time.sleep(HOLD)
            if mode == "empty" and answer:
                answer = emptied(answer)
            if mode in ("pass", "hold", "relaunch", "empty") and answer:
                try:
                    device.sendall(answer)
                except OSError:
                    pass  # the device gave up on it
            if mode == "relaunch" and IS_PROXY and os.environ.get("LOST_ANSWERS_DEVICE"):
                with open(os.environ["LOST_ANSWERS_DEVICE"]) as file:
                    kill_own(int(file.read()), signal.SIGKILL, OWNER)


def emptied(answer):
    """The answer with the function's result taken out."""
    head, _, body = answer.partition(b"\r\n\r\n")
    envelope = json.loads(body)
    envelope["data"]["FunctionResult"] = None
    body = json.dumps(envelope).encode()
    lines = [line for line in head.split(b"\r\n") if not line.lower().startswith(b"content-length:")]
    return b"\r\n".join(lines + [b"Content-Length: %d" % len(body)]) + b"\r\n\r\n" + body


def id_of(request):
    """The id that a request goes under, or "none"."""
    for line in request.partition(b"\r\n\r\n")[0].split(b"\r\n")[1:]:
        name, _, value = line.decode().partition(":")
        if name.strip().lower() == "x-request-id":
            return value.strip()
    return "none"


def name_of(request):
    """The cloud call or function that a request names."""
    head, _, body = request.partition(b"\r\n\r\n")
    path = head.split(b" ")[1].decode().split("?")[0]
    name = path.rsplit("/", 1)[-1]
    if name in ("ExecuteFunction", "ExecuteCloudScript"):
        try:
            return json.loads(body).get("FunctionName", name)
        except ValueError:
            return name
    return name


def run_proxy(url, rules):
    services.port = int(url.rsplit(":", 1)[1].strip("/"))
    if os.environ.get("LOST_ANSWERS_SERVICES"):
        services.process = int(os.environ["LOST_ANSWERS_SERVICES"])
    lossy = Proxy(dict(rule.rsplit(":", 1) for rule in rules))
    global HOLD
    HOLD = 25
    print(f"http://127.0.0.1:{lossy.port}", flush=True)
    time.sleep(600)


proxy = None if IS_PROXY or IS_SCREENS else Proxy()


def body_of(answer):
    return json.loads(answer.split(b"\r\n\r\n", 1)[1]) if answer else None


def kept_of(name, first):
    """What a resend is answered with: the first answer, but that a league report sent again
    learns only that it counted, and not the leaderboard that came with it."""
    result = ((first or {}).get("data") or {}).get("FunctionResult")
    if name != "ClanLeagueReportScore" or not isinstance(result, dict) or result.get("error"):
        return first
    return {**first, "data": {**first["data"], "FunctionResult": {**result, "data": None}}}


def send(port, path, body, ticket="", request_id="", device="", limit=30.0):
    """The answer's body, or None if none came within the limit."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=limit)
    headers = {"Content-Type": "application/json", "X-Authorization": ticket,
               "DEVICE_ID": device}
    if request_id:
        headers["X-Request-Id"] = request_id
    try:
        connection.request("POST", path, json.dumps(body), headers)
        return json.loads(connection.getresponse().read())
    except (OSError, http.client.HTTPException):
        return None
    finally:
        connection.close()


class Device:
    def __init__(self, name):
        self.name = name
        self.ticket = ""
        self.player = ""

    def log_in(self):
        answer = send(services.port, "/Client/LoginWithAndroidDeviceID",
                      {"AndroidDeviceId": self.name, "CreateAccount": True}, device=self.name)
        self.ticket = answer["data"]["SessionTicket"]
        self.player = answer["data"]["PlayFabId"]
        send(services.port, "/Client/UpdateUserTitleDisplayName", {"DisplayName": self.name},
             self.ticket, device=self.name)


def dump():
    """Every row that counts, as text."""
    connection = sqlite3.connect(f"file:{DATA}/services.db?mode=ro", uri=True)
    try:
        rows = []
        tables = [name for (name,) in connection.execute(
            "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
        for table in tables:
            if table in NOT_COUNTED or table == "keptAnswers":
                continue
            for row in connection.execute(f'SELECT * FROM "{table}"'):
                rows.append(f"{table} {row!r}")
        return "\n".join(sorted(rows))
    finally:
        connection.close()


def keep_snapshot():
    services.stop()
    shutil.rmtree(SNAPSHOT, ignore_errors=True)
    shutil.copytree(DATA, SNAPSHOT)
    services.start()


def restore_snapshot():
    services.stop()
    shutil.rmtree(DATA)
    shutil.copytree(SNAPSHOT, DATA)
    services.start()


ann, bob, cat = Device("ann"), Device("bob"), Device("cat")
ACCOUNTS = "/api/ns/customer/affiliatecv"
ADDRESS = "ann@example.com"
context = {}


def get(path):
    connection = http.client.HTTPConnection("127.0.0.1", services.port, timeout=30)
    try:
        connection.request("GET", path)
        return json.loads(connection.getresponse().read())
    finally:
        connection.close()


def encipher(text):
    """As the game enciphers an account's fields: a random vector of its own ahead of each."""
    key = get("/config")["EncryptionData"]["EncryptionData"]["CvLoginEncryptionKey"].encode()
    vector = os.urandom(16)
    sealed = subprocess.run(
        ["openssl", "enc", f"-aes-{len(key) * 8}-cbc", "-K", key.hex(), "-iv", vector.hex()],
        input=text.encode(), capture_output=True, check=True).stdout
    return base64.b64encode(vector + sealed).decode()


def code_of(address):
    """The newest code in an account's mailbox, read on its own device."""
    answer = send(services.port, "/mailbox", {"address": address}, device=ann.name)
    return ((answer or {}).get("messages") or [{}])[0].get("code", "")


def function(name, data=None, league=False):
    parameter = dict(LEAGUE) if league else {}
    parameter["data"] = data or {}
    return {"FunctionName": name, "FunctionParameter": parameter}


# What makes a request change something, where the sweep knows it: the request's path and body,
# as a function of what earlier ones answered, and who sends it; in the order they are sent.
STEPS = [
    ("call", "UpdateUserData", ann, lambda: {"Data": {"kitchen": "open"}}),
    ("call", "UpdateUserPublisherData", ann, lambda: {"Data": {"kitchen": "open"}}),
    ("call", "UpdatePlayerStatistics", ann,
     lambda: {"Statistics": [{"StatisticName": "Coins", "Value": 5}]}),
    ("call", "UpdateUserTitleDisplayName", ann, lambda: {"DisplayName": "Annie"}),
    ("call", "AddUsernamePassword", ann,
     lambda: {"Username": "annie", "Email": "ann@example.com", "Password": "Sesame-123"}),
    ("call", "AddOrUpdateContactEmail", ann, lambda: {"EmailAddress": "ann@example.com"}),
    ("call", "LinkCustomID", ann, lambda: {"CustomId": "ann-custom"}),
    ("call", "AddFriend", ann, lambda: {"FriendPlayFabId": bob.player}),
    ("call", "ReportPlayer", ann, lambda: {"ReporteeId": bob.player, "Comment": "rude"}),
    ("call", "AndroidDevicePushNotificationRegistration", ann, lambda: {"DeviceToken": "token"}),
    ("function", "ReportPlayerScore", ann,
     lambda: {"score": 10, "scoreId": "Subscribers", "gameCode": "zivoduv"}),
    ("function", "AutoJoin", ann, lambda: {"clanName": "HappyChefs"}),
    ("function", "SwitchOrJoinClan", bob, lambda: {"clanId": context.get("clan", "")}),
    ("function", "ReportScoreToClan", ann, lambda: {"score": 5, "scoreId": "Trophies"}),
    ("function", "SendMessageToClan", ann,
     lambda: {"messageId": 1, "messageType": 1, "bodyData": {"text": "hi"}, "metaData": {}}),
    ("function", "RequestSuperFanToClan", bob, lambda: {"type": 2, "maxHelp": 3}),
    ("function", "SendSuperFanToClan", ann,
     lambda: {"type": 2, "id": context.get("superfans", ""), "dataId": 1}),
    ("function", "RequestLifeToClan", bob, lambda: {"type": 1, "maxHelp": 3}),
    ("function", "SendLifeToClan", ann, lambda: {"type": 1, "id": context.get("life", "")}),
    ("function", "ClanLeagueAddParticipant", ann, lambda: {"leagueId": 0}),
    ("function", "ClanLeagueReportScore", ann, lambda: {"value": 5}),
    ("function", "SubmitSupportTicket", ann,
     lambda: {"subject": "Coins", "body": "My coins went missing.", "email": "ann@example.com"}),
    ("function", "UpdateClanInfo", ann,
     lambda: {"id": context.get("clan", ""), "name": "HappyChefs", "description": "Welcome",
              "emblem": {}, "type": 0, "minScore": 0, "location": ""}),
    ("function", "CreateClan", bob,
     lambda: {"name": "Bob's Bakes", "description": "Bread", "emblem": {}, "type": 0,
              "minScore": 0, "location": ""}),
    # Before any session: an account's register and codes, a social login, a new player.
    ("route", ACCOUNTS + "/unsec/register", ann,
     lambda: {"emailId": encipher(ADDRESS), "password": encipher("Sesame-123"),
              "confirmPassword": encipher("Sesame-123"), "firstName": "Ann"}),
    ("route", ACCOUNTS + "/unsec/sendOtp", ann,
     lambda: {"contactType": "EMAIL", "contactDetail": encipher(ADDRESS)}),
    ("route", ACCOUNTS + "/unsec/verifyOtp", ann,
     lambda: {"otp": encipher(code_of(ADDRESS)), "referenceId": context.get("reference", "")}),
    ("route", ACCOUNTS + "/v1/unsec/send/login/otp", ann,
     lambda: {"contactType": "EMAIL", "contactDetail": encipher(ADDRESS)}),
    ("route", ACCOUNTS + "/v1/unsec/verify/login/otp", ann,
     lambda: {"otp": encipher(code_of(ADDRESS)), "referenceId": context.get("reference", "")}),
    ("route", "/mailbox", ann, lambda: {"address": ADDRESS}),
    ("route", "/social/login", ann, lambda: {"name": "Ann", "password": "Sesame-123"}),
    ("call", "LinkFacebookAccount", ann, lambda: {"AccessToken": context.get("social", "")}),
    ("call", "RegisterPlayFabUser", cat,
     lambda: {"Username": "cat", "Email": "cat@example.com", "Password": "Sesame-123"}),
    ("call", "LoginWithCustomID", cat, lambda: {"CustomId": "cat-custom", "CreateAccount": True}),
]
LEAGUE_FUNCTIONS = {"ClanLeagueAddParticipant", "ClanLeagueReportScore", "ClanLeagueStatus",
                    "ClanLeagueLeaderboard", "ClanLeagueParticipantInfo", "ClanLeagueUpdateProfile"}


def remember(name, answer):
    if name.endswith("/otp") or name.endswith("/sendOtp"):
        context["reference"] = (answer or {}).get("referenceId", "")
    if name == "/social/login":
        context["social"] = (answer or {}).get("accessToken", "")
    data = ((answer or {}).get("data") or {}).get("FunctionResult") or {}
    data = data.get("data") if isinstance(data, dict) else None
    if not isinstance(data, dict):
        return
    if name == "AutoJoin" and data.get("groupId"):
        context["clan"] = data["groupId"]
    if name == "RequestSuperFanToClan" and data.get("Id"):
        context["superfans"] = data["Id"]
    if name == "RequestLifeToClan" and data.get("Id"):
        context["life"] = data["Id"]


def request_of(kind, name, inputs):
    if kind == "route":
        return name, inputs
    if kind == "call":
        return "/Client/" + name, inputs
    return "/Client/ExecuteFunction", function(name, inputs, name in LEAGUE_FUNCTIONS)


def main():
    os.makedirs(DATA, exist_ok=True)
    with open(os.path.join(DATA, "clans.json"), "w") as file:
        file.write('{"rules": {"simulatedClans": 0}}')
    listed = subprocess.run([os.path.join(LISTING_BIN, "zivoduv-services"), "--list-requests"],
                            capture_output=True, text=True, check=True).stdout.split("\n")
    calls = [line.split()[1] for line in listed if line.startswith("call ")]
    functions = [line.split()[1] for line in listed if line.startswith("function ")]
    routes = [line.split()[2] for line in listed if line.startswith("route POST")]
    services.start()
    ann.log_in()
    bob.log_in()
    known = {(kind, name) for kind, name, _, _ in STEPS}
    steps = list(STEPS)
    # The rest, with no inputs: most refuse them, and a refusal changes nothing.
    skipped = {"ExecuteFunction", "ExecuteCloudScript"}  # they carry the functions
    steps += [("call", name, ann, dict) for name in calls
              if ("call", name) not in known and name not in skipped]
    steps += [("function", name, ann, dict) for name in functions
              if ("function", name) not in known]
    steps += [("route", path, ann, dict) for path in routes
              if ("route", path) not in known and not path.startswith("/Client/")]
    changing, unchanged, faults = [], [], []
    walked_in = {mode: 0 for mode in MODES}
    keep_snapshot()
    for kind, name, who, inputs_of in steps:
        path, body = request_of(kind, name, inputs_of())
        changed = True
        for mode in MODES:
            restore_snapshot()
            before = dump()
            request_id = uuid.uuid4().hex
            proxy.mode, proxy.answer = mode, None
            proxy.answered.clear()
            told = send(proxy.port, path, body, who.ticket, request_id, who.name, DEVICE_LIMIT)
            proxy.answered.wait(30)
            first = body_of(proxy.answer)
            if mode == "kill":
                services.start()
            elif mode == "relaunch" and told != first:
                faults.append(f"{name}: the device was told otherwise than the proxy saw")
            lost = dump()
            if lost == before:
                changed = False
                break
            walked_in[mode] += 1
            # Built anew, as a device does: secret fields are enciphered with another vector.
            again = send(services.port, *request_of(kind, name, inputs_of()), who.ticket,
                         request_id, who.name)
            if dump() != lost:
                faults.append(f"{name} ({mode}): sent again, it changed the services again")
            if again != kept_of(name, first):
                faults.append(f"{name} ({mode}): sent again, it was answered otherwise")
        (changing if changed else unchanged).append(name)
        # The next request starts where this one, answered, leaves the services.
        restore_snapshot()
        remember(name, send(services.port, path, body, who.ticket, uuid.uuid4().hex, who.name))
        keep_snapshot()

    # A request that reaches a kept-alive connection while the services are held up is served.
    held = http.client.HTTPConnection("127.0.0.1", services.port, timeout=30)
    held.request("GET", "/health")
    held.getresponse().read()
    kill_own(services.process, signal.SIGSTOP)
    time.sleep(6)
    held.request("POST", "/Client/UpdateUserData", json.dumps({"Data": {"stall": "served"}}),
                 {"Content-Type": "application/json", "X-Authorization": ann.ticket})
    kill_own(services.process, signal.SIGCONT)
    try:
        status = held.getresponse().status
    except (OSError, http.client.HTTPException) as error:
        status = f"reset ({error.__class__.__name__})"
    if status != 200:
        faults.append(f"a request sent while the services were held up 6 s: {status}")
    services.stop()

    print(f"Listed: {len(routes)} POST routes, {len(calls)} cloud calls, "
          f"{len(functions)} functions")
    print(f"Changed the services ({len(changing)}): {' '.join(changing)}")
    print(f"Changed nothing with the sweep's inputs ({len(unchanged)}): {' '.join(unchanged)}")
    print("Lost answers walked: " + ", ".join(f"{mode} {count}" for mode, count in walked_in.items()))
    print("Held up 6 s: " + ("served" if status == 200 else str(status)))
    for fault in faults:
        print("FAULT " + fault)
    print(f"Faults: {len(faults)}")
    walked("requests", len(steps), "request")
    walked("requests that change the services", len(changing), "request that changes the services")
    walked("ways of losing an answer", sum(1 for count in walked_in.values() if count),
           "way of losing an answer")
    walked("answers lost", sum(walked_in.values()), "answer lost")
    walked("devices", len({who.name for _, _, who, _ in steps}), "device")
    return 1 if faults else 0


# The requests for superfans that the players made (not the clan's cooks), with who helped them.
PLAYERS_REQUESTS = ("SELECT player, record FROM boardEntries WHERE requestType = 2 AND player IN "
                    "(SELECT player FROM clanMembers WHERE isBot = 0) ORDER BY created, rowid")


def players_helps(db):
    """For each request for superfans by a player, how many players helped it."""
    players = {player for (player,) in db.execute(
        "SELECT player FROM clanMembers WHERE isBot = 0")}
    return [sum(hand in players for hand in json.loads(record)["HelpingHands"])
            for _, record in db.execute(PLAYERS_REQUESTS)]


# What the game's player does, and must be shown, for each request that they start and are told of.
# `setup` plays each device up to the moment (through the services, with nothing lost); `act` is
# played by `who` with the request's first answer lost; `after` at the relaunch that follows. In
# `act`, {wait} lets the game learn of the loss, and {waiting} is what it tells then; `again` is
# what the player may do next while the services are there.
TO_CLAN = "tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap\nwait 2\n"
TO_BOARD = "map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabBoard\nwait 2\n"
# Every way the game tells a request as failed.
FAILED = "".join(f'expect not text "{text}"\n' for text in (
    "That didn't work", "Our kitchen had a hiccup", "Something went wrong",
    "Please check your internet connection"))
ACCOUNT_FORM = ("map\ntap btnSettings\ntap btnLoginWithId\ntap btnLoginWithCorvane\n"
                "tap nameInputField\ntype Robin\ntap emailInputField\ntype robin@example.org\n"
                "tap passwordInputField\ntype long enough\ntap btnSubmit\n")
NEW_CLAN = ("map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabSearch\nwait 1\ntap btnCreate\n"
            "until ClanCreate 10\nwait 1\ntap nameBox\ntype Mighty Whisks\ntap btnCreate\n")
SCREENS = [
    {"name": "RequestSuperFanToClan", "who": "bob", "setup": [("bob", TO_CLAN)],
     "act": TO_BOARD + "tap btnRequestSuperfans\n{wait}\n" + FAILED + "{waiting}" + "wait 3\n",
     "waiting": "No answer yet: your request counts once the kitchen hears back",
     "after": TO_BOARD + FAILED + "expect not record Superfan /lastRequestTime 0\n"
              "expect record Superfan /isRequestAwaited false\n",
     "kept": lambda db: len(players_helps(db)) == 1, "held": PLAYERS_REQUESTS},
    {"name": "SendSuperFanToClan", "who": "ann",
     "setup": [("bob", TO_CLAN), ("bob", TO_BOARD + "tap btnRequestSuperfans\nwait 3\n"),
               ("ann", TO_CLAN), ("ann", TO_BOARD)],
     "act": TO_BOARD + "until a mate asks\nhelp a mate\n{wait}\n" + FAILED + "{waiting}" +
            "wait 3\n",
     "waiting": "No answer yet: your superfan counts once the kitchen hears back",
     "after": TO_BOARD + FAILED + "expect record Superfan /helpSentInDay 1\n",
     # The services' clock is held: when an hour turns, the clan's cooks would help too, and could
     # fill the request before the player. The player's own help is there once.
     "clock": NOW, "kept": lambda db: players_helps(db) == [1], "held": PLAYERS_REQUESTS},
    {"name": "CreateClan", "who": "ann", "setup": [("ann", TO_CLAN)],
     "act": NEW_CLAN + "{wait}\n" + FAILED + "{waiting}",
     "waiting": "Your house opens once the kitchen hears back. Your gems wait with it.",
     "after": "map\nwait 5\n" + FAILED + "expect record Clans /pendingCreate/gems 0\n"
              "expect record Clans /roleId 1\n"
              "expect record GameData /currency/currencies/0/count 30\n",
     "kept": lambda db: db.execute(
         "SELECT COUNT(*) FROM clans WHERE name = 'Mighty Whisks'").fetchone()[0] == 1},
    {"name": "SubmitSupportTicket", "who": "ann", "setup": [("ann", "tutorials seen\nmap\nwait 2\n")],
     "act": "map\ntap btnSettings\nuntil Settings 5\ntap btnSupport\nuntil CsSdkFaq 5\nwait 1\n"
            "tap btnContact\nwait 0.5\ntap nameField\nerase\ntype Ann Smith\ntap emailField\n"
            "erase\ntype ann@example.org\ntap subjectField\ntype Missing gems\ntap messageField\n"
            "type My purchase did not arrive\ntap btnSend\n{wait}\n" + FAILED +
            'expect not text "We could not reach support"\n{waiting}',
     # Sent again as it stands, while the services are there, it is the same ticket.
     "again": "tap btnSend\nuntil ticketList/SupportTicketRow 5\nexpect text #1\n",
     "waiting": "No answer yet. Send it again as it stands: it counts once.",
     "after": "map\ntap btnSettings\nuntil Settings 5\ntap btnSupport\nuntil CsSdkFaq 5\n"
              "tap btnMyTickets\nuntil ticketList/SupportTicketRow 5\nexpect text #1\n"
              "expect not text #2\n",
     "kept": lambda db: db.execute("SELECT COUNT(*) FROM supportTickets").fetchone()[0] == 1},
    {"name": "SwitchOrJoinClan", "who": "ann", "setup": [("ann", TO_CLAN)],
     "act": "map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabSearch\nwait 2\ntap searchBox\n"
            "type Copper Pans\ntap btnSearch\nwait 2\ntap clan0/btnRowJoin\nuntil btnConfirm 5\n"
            "wait 0.5\ntap btnConfirm\n{wait}\n" + FAILED + "{waiting}",
     "waiting": "You move in once the kitchen hears back.",
     "after": "map\nwait 5\n" + FAILED + 'expect record Clans /name "Copper Pans"\n',
     "kept": lambda db: db.execute(
         "SELECT COUNT(*) FROM clanMembers WHERE isBot = 0").fetchone()[0] == 1},
    {"name": "UpdateClanInfo", "who": "ann",
     "setup": [("ann", TO_CLAN), ("ann", NEW_CLAN + "until not ClanCreate 10\nuntil btnAccept 10\n"
                                        "tap btnAccept\nwait 1\n")],
     "act": "map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabMyClan\nwait 2\ntap btnEdit\n"
            "until ClanCreate 10\nwait 1\ntap descriptionBox\ntype We cook all night\n"
            "tap btnSave\n{wait}\n" + FAILED + "{waiting}",
     "waiting": "Your changes show once the kitchen hears back.",
     "after": "map\ntap btnClans\nuntil Clans 10\nwait 2\ntap tabMyClan\nwait 2\n" + FAILED +
              "expect text We cook all night\n",
     "kept": lambda db: db.execute("SELECT COUNT(*) FROM clans WHERE record LIKE "
                                   "'%We cook all night%'").fetchone()[0] == 1},
    # Before any session: an account's register, sent again from the form after a relaunch.
    {"name": "register", "who": "ann", "setup": [("ann", "tutorials seen\nmap\nwait 2\n")],
     "act": ACCOUNT_FORM + "{wait}\n" + FAILED + "{waiting}",
     "waiting": "No answer yet. Check your connection and try again: it still counts only once.",
     "after": ACCOUNT_FORM + "wait 2\n" + FAILED,
     "kept": lambda db: db.execute("SELECT COUNT(*) FROM accounts").fetchone()[0] == 1},
    # The game's own, told nowhere: a save of the player's records goes up again, and is kept.
    {"name": "UpdateUserData", "who": "ann", "setup": [],
     "act": "tutorials seen\nmap\n{wait}\nwait 3\n" + FAILED,
     "after": "map\nwait 5\n" + FAILED,
     "kept": lambda db: db.execute(
         "SELECT COUNT(*) FROM userData WHERE key = 'Superfan'").fetchone()[0] == 1},
    # The join message, owed from the join until the services keep it.
    {"name": "SendMessageToClan", "who": "ann", "setup": [],
     "act": TO_CLAN + "{wait}\n" + FAILED,
     "after": "map\nwait 5\n" + FAILED,
     "kept": lambda db: [json.loads(record)["MessageId"] for (record,) in db.execute(
         "SELECT record FROM boardEntries WHERE type = 1")].count(1) == 1},
    {"name": "AutoJoin", "who": "ann", "setup": [],
     "act": TO_CLAN + "{wait}\n" + FAILED,
     "after": "map\nwait 5\n" + FAILED + 'expect not record Clans /clanId ""\n',
     "kept": lambda db: db.execute(
         "SELECT COUNT(*) FROM clanMembers WHERE isBot = 0").fetchone()[0] == 1},
]
# How the game learns of each loss: at once, or at its own limit on an answer, in real seconds.
# A held answer outlasts the game's limit, which the game that meets it is given short, so that the
# hold costs seconds and not the minutes of a player's own limit.
GAME_LIMIT = 6
GAME_WAITS = {"drop": "wait 0.5", "hold": f"rest {GAME_LIMIT + 4}", "kill": "wait 0.5",
              "relaunch": "wait 0.5"}


def play(who, script, url=None, lost=False, limit=None):
    """Plays a script on a device's data, through `url` or straight to the services, its calls
    waiting `limit` seconds for their answers where one is given; the driver's complaint, if it had
    one."""
    global game
    folder = os.path.join(SCRATCH, who)
    url = url or f"http://127.0.0.1:{services.port}"
    env = dict(os.environ, **({"ZIVODUV_CLOUD_TIMEOUTSECONDS": str(limit)} if limit else {}))
    game = subprocess.Popen(
        [os.path.join(BIN, "zivoduv-drive"), "--data", folder, "--services", url, "-"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
        env=env)
    output, _ = game.communicate(script, timeout=300)
    code, game = game.returncode, None
    if code == 0 or (lost and code == -signal.SIGKILL):
        return None
    said = [line for line in output.splitlines() if line.startswith("-:")]
    return said[-1] if said else f"the driver ended with {code}"


def screens():
    global HOLD
    HOLD = GAME_LIMIT + 5  # past the game's limit
    lossy = Proxy({})
    url = f"http://127.0.0.1:{lossy.port}"
    faults, met, cases = [], 0, 0
    named = sys.argv[3:]
    folders = [DATA] + [os.path.join(SCRATCH, who) for who in ("ann", "bob")]
    for case in [case for case in SCREENS if not named or case["name"] in named]:
        cases += 1
        # The case's setup is played once, and each way of losing the answer starts from a copy of
        # what it left.
        for folder in folders:
            shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(DATA)
        # The services' clock runs, as for a game, but where a case holds it.
        held = ["--now", case["clock"]] if "clock" in case else []
        services.options = ["--seed", "1", *held]
        services.start()
        try:
            for who, script in case["setup"]:
                if (said := play(who, script)) is not None:
                    raise RuntimeError(f"before the loss, {who}: {said}")
        except RuntimeError as error:
            faults.append(f"{case['name']}: {error}")
            continue
        finally:
            services.stop()
        set_up = os.path.join(SCRATCH, "set-up")
        shutil.rmtree(set_up, ignore_errors=True)
        os.makedirs(set_up)
        for folder in folders:
            if os.path.isdir(folder):
                shutil.copytree(folder, os.path.join(set_up, os.path.basename(folder)))
        for mode in MODES:
            for folder in folders:
                shutil.rmtree(folder, ignore_errors=True)
                copy = os.path.join(set_up, os.path.basename(folder))
                if os.path.isdir(copy):
                    shutil.copytree(copy, folder)
            services.start()
            step = f"{case['name']} ({mode})"
            try:
                lossy.rules = {case["name"]: mode}
                waiting = f'expect text "{case["waiting"]}"\n' if "waiting" in case and \
                    mode in ("drop", "kill") else ""
                if waiting and mode == "drop":
                    waiting += f"shot lost-answer-{case['name']}.png\n"
                act = case["act"].format(wait=GAME_WAITS[mode], waiting=waiting)
                if mode in ("drop", "hold"):
                    act += case.get("again", "")
                said = play(case["who"], act, url, lost=mode == "relaunch",
                            limit=GAME_LIMIT if mode == "hold" else None)
                if lossy.rules:
                    raise RuntimeError("the game never sent it")
                if said is not None:
                    faults.append(f"{step}, after the loss: {said}")
                if services.process is None:
                    services.start()
                if (said := play(case["who"], case["after"])) is not None:
                    faults.append(f"{step}, after the relaunch: {said}")
                services.stop()
                connection = sqlite3.connect(f"file:{DATA}/services.db?mode=ro", uri=True)
                if not case["kept"](connection):
                    faults.append(f"{step}: the services did it other than once")
                    # What they held, so that the fault says why.
                    for row in connection.execute(case.get("held", "SELECT 1 WHERE 0")):
                        faults.append(f"{step}: held {' '.join(map(str, row))}")
                connection.close()
                met += 1
            except RuntimeError as error:
                faults.append(f"{step}: {error}")
            finally:
                services.stop()
    print(f"Screens: {met} lost answers met by the game")
    for fault in faults:
        print("FAULT " + fault)
    print(f"Faults: {len(faults)}")
    walked("requests met on the screen", cases, "request met on the screen")
    walked("answers lost to the game", met, "answer lost to the game")
    return 1 if faults else 0


if __name__ == "__main__":
    if IS_PROXY:
        sys.exit(run_proxy(sys.argv[2], sys.argv[3:]))
    try:
        sys.exit(screens() if IS_SCREENS else main())
    finally:
        services.stop()
