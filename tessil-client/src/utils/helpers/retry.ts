/**
 * Runs `operation` up to `maxTries` times; after the n-th failure (n from 0) it waits
 * 2^n × 1000 ms. The last failure is rethrown unchanged.
 */
export async function retryWithBackoff<T>(operation: () => Promise<T>, maxTries = 3): Promise<T> {
  for (let attempt = 0; ; attempt++) {
    try {
      return await operation();
    } catch (error) {
      if (attempt + 1 >= maxTries) throw error;
      await new Promise((resolve) => setTimeout(resolve, 2 ** attempt * 1000));
    }
  }
}
