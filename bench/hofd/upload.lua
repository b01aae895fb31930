-- wrk script: valid, distinct uploads (one game id per request, per thread a
-- range of its own), counting the answers that accept them and the others.
--   wrk ... -s upload.lua URL -- [RUN]
-- Runs given different RUN numbers against the same database send different
-- game ids, so every upload of every run is a new one.
local threads = {}
local counter = 0

function setup(thread)
  thread:set("id", counter)
  counter = counter + 1
  table.insert(threads, thread)
end

function init(args)
  run = tonumber(args[1] or "0")
  sent = 0
  accepted = 0
  refused = 0
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
end

function request()
  sent = sent + 1
  local game = run * 10000000000 + id * 100000000 + sent
  -- Level 1 on easy, score 1000: within what level 1 can give in either game
  -- type, so the server's per-level ceiling accepts it.
  -- Check code: 1000 x 7 = 7000, ten digits in 1000000000..1999999999, then the suffix 417.
  local body = "name=Load+Tester&score=1000&code=7000" .. string.format("%d", 1000000000 + (game % 999999999)) ..
               "417&player=4242BV&gametype=" .. (game % 2) .. "&level=1&diff=0&gid=" .. game .. "&ver=1602wendra"
  return wrk.format(nil, "/brivale/reghof.asp", nil, body)
end

function response(status, headers, body)
  if status == 200 and string.find(body, "Succeded", 1, true) then
    accepted = accepted + 1
  else
    refused = refused + 1
  end
end

function done(summary, latency, requests)
  local total_accepted, total_refused = 0, 0
  for _, thread in ipairs(threads) do
    total_accepted = total_accepted + thread:get("accepted")
    total_refused = total_refused + thread:get("refused")
  end
  io.write(string.format("accepted %d\nrefused %d\n", total_accepted, total_refused))
end
